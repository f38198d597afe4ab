/*
 * Picks which tutorial of an ordered list is active. Awake subscribes to each tutorial's
 * completion, and every completion runs the same pass over the list again.
 */
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/UI/Tutorials/TutorialBase.h"

namespace fendrel {

void TutorialsManager::Awake() {
    _completed.clear();
    for (const engine::Ref<TutorialBase>& tutorial : _tutorials) {
        // Only tutorials already in the list at this point are listened to, so SetTutorials has to
        // come before Awake.
        if (tutorial) {
            _completed.push_back(
                tutorial->OnComplete.Subscribe([this](TutorialBase& done) { TutorialCompleted(done); }));
        }
    }
}

bool TutorialsManager::ExistsTutorialToShowNow() {
    for (const engine::Ref<TutorialBase>& ref : _tutorials) {
        TutorialBase* tutorial = ref.Get();
        if (tutorial == nullptr) {
            continue;
        }
        engine::GameObject& go = tutorial->GetGameObject();
        // The pass stops at the first due entry: if the second of three is due, the first goes
        // off, the second on, and the third is not even asked.
        if (tutorial->ShouldShowNow()) {
            go.SetActive(true);
            return true;
        }
        go.SetActive(false);
    }
    return false;
}

bool TutorialsManager::TryGetTutorial(const std::string& id, TutorialBase*& tutorial) const {
    tutorial = nullptr;
    for (const engine::Ref<TutorialBase>& ref : _tutorials) {
        if (ref && ref->Id() == id) {
            tutorial = ref.Get();
            return true;
        }
    }
    return false;
}

void TutorialsManager::TutorialCompleted(TutorialBase&) {
    ExistsTutorialToShowNow();
}

}  // namespace fendrel
