/*
 * Holds the waiting routine and the UI block of a step. Activation reaches GetButtonToPress, which
 * starts Wait; once a target is known, PointAt shows it and releases the block after a delay.
 */
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"

namespace fendrel {

void TutorialWaitingStep::Initialize(IUIManager& uiManager, IUIBlocker& uiBlocker) {
    _uiManager = &uiManager;
    _uiBlocker = &uiBlocker;
}

engine::ui::Button* TutorialWaitingStep::GetButtonToPress() {
    StopRoutine(_routine);
    if (GetGameObject().ActiveInHierarchy()) {
        _routine = StartRoutine(Wait());
    }
    // Null makes Activate return with the continuation stored, until AssignPressButton supplies
    // the target.
    return nullptr;
}

void TutorialWaitingStep::BlockUi() {
    // The flag keeps at most one block outstanding per step, so the several paths that call
    // UnblockUi give it back just once.
    if (!_blocking && _uiBlocker != nullptr) {
        _blocking = true;
        _uiBlocker->Block();
    }
}

void TutorialWaitingStep::UnblockUi() {
    if (_blocking && _uiBlocker != nullptr) {
        _blocking = false;
        _uiBlocker->Unblock();
    }
}

engine::Routine TutorialWaitingStep::UnblockSoon() {
    co_await engine::WaitForSecondsRealtime{UnblockDelaySeconds};
    UnblockUi();
}

engine::Routine TutorialWaitingStep::PointAt(engine::ui::Button* target) {
    if (target == nullptr) {
        engine::Log::Warning("Tutorial step '{}' found its view without the button to point at",
                             GetGameObject().Name());
        UnblockUi();
        co_return;
    }
    AssignPressButton(*target);
    co_await UnblockSoon();
}

void TutorialWaitingStep::OnDisable() {
    // A routine stopped early still gives back its block, so the menu never stays locked.
    StopRoutine(_routine);
    UnblockUi();
}

void TutorialWaitingStep::OnDestroy() {
    UnblockUi();
    // The base class still has to drop its overlay subscription, whose handler captures this step.
    TutorialStepBase::OnDestroy();
}

}  // namespace fendrel
