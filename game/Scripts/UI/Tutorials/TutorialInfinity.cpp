/*
 * Scales a hint up from nothing and back down. Awake sets the scale to zero before the first Show,
 * so the hint grows in; Show and Hide share one tween and kill the earlier one, so the last call
 * decides.
 */
#include "game/Scripts/UI/Tutorials/TutorialInfinity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

void TutorialInfinity::Construct(IInputService& inputService, ISaveLoadService& saveLoadService) {
    _inputService = &inputService;
    _saveLoadService = &saveLoadService;
}

void TutorialInfinity::Awake() {
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    Show();
}

void TutorialInfinity::Show() {
    _scaleTween.Kill();
    _scaleTween = engine::DOScale(GetTransform(), 1.0f, ScaleSeconds).SetUpdate(true);
}

void TutorialInfinity::Hide() {
    _scaleTween.Kill();
    // The callback holds a Ref, not a raw pointer, so a hint destroyed before the shrink ends is
    // found absent and left alone.
    engine::Ref<engine::GameObject> hint = &GetGameObject();
    _scaleTween = engine::DOScale(GetTransform(), 0.0f, ScaleSeconds).SetUpdate(true).OnComplete([hint] {
        if (engine::GameObject* go = hint.Get()) {
            go->SetActive(false);
        }
    });
}

engine::Routine TutorialInfinity::TryShowCoroutine() {
    co_await engine::WaitForSeconds{_delayToShowIfNoInput};
    if (!_wasHiddenByInput) {
        Show();
    }
}

}  // namespace fendrel
