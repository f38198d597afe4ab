/*
 * Runs a step from activation to the tap that ends it. Activate settles the skip, stores the
 * continuation, places the overlay on the target and subscribes to the overlay's click. Complete
 * then runs the step's own hook, drops that subscription, invokes the target's click listeners and
 * calls the continuation. When GetButtonToPress gives none, Activate stops after storing, and
 * AssignPressButton picks up from there.
 */
#include "game/Scripts/UI/Tutorials/TutorialStepBase.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"

namespace fendrel {

namespace {

engine::ui::RectTransform* RectOf(engine::ui::Button& button) {
    // Null when the button's transform is not a RectTransform; the callers then place no overlay
    // but go on with the rest.
    return dynamic_cast<engine::ui::RectTransform*>(&button.GetTransform());
}

}  // namespace

engine::ui::Button* TutorialStepBase::TapButton() const {
    const CutoutTutorialView* view = _settings.cutoutTutorialView.Get();
    return view != nullptr ? view->TapButton() : nullptr;
}

void TutorialStepBase::CheckRelatedOnStart() {
    if (_startChecked) {
        return;
    }
    _startChecked = true;
    _ignoreBecauseRelatedWherePassed = IgnoreIfThisIsPassed();
}

bool TutorialStepBase::IgnoreIfThisIsPassed() const {
    // The default IsPassed returns false, so a related step that does not override it never causes
    // a skip.
    const TutorialStepBase* related = _settings.ignoreIfThisIsPassedOnStart.Get();
    return related != nullptr && related->IsPassed();
}

void TutorialStepBase::Activate(std::function<void()> onComplete) {
    // Activated before its object ever became active: decide the skip now, as it would have been.
    CheckRelatedOnStart();
    if (_ignoreBecauseRelatedWherePassed) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    _onCompleteAction = std::move(onComplete);
    _pressButton = GetButtonToPress();
    engine::ui::Button* button = _pressButton.Get();
    if (button == nullptr) {
        return;
    }
    if (engine::ui::RectTransform* rect = RectOf(*button)) {
        ShowOn(*rect, _settings.handPivotInsideButton);
    }
    Listen();
}

void TutorialStepBase::AssignPressButton(engine::ui::Button& button) {
    _pressButton = &button;
    if (engine::ui::RectTransform* rect = RectOf(button)) {
        ShowOn(*rect, _settings.handPivotInsideButton);
    }
    Listen();
}

void TutorialStepBase::ShowPressButton(engine::ui::Button& button) {
    if (engine::ui::RectTransform* rect = RectOf(button)) {
        ShowOn(*rect, _settings.handPivotInsideButton);
    }
}

void TutorialStepBase::ShowPressButtonRect(engine::ui::RectTransform& rect, engine::Vector2 handPivot) {
    ShowOn(rect, handPivot);
}

void TutorialStepBase::ShowOn(engine::ui::RectTransform& rect, engine::Vector2 handPivot) {
    if (CutoutTutorialView* view = _settings.cutoutTutorialView.Get()) {
        view->Show(rect, _settings.handZRotation, handPivot, _settings.cutoutSizeMultiplier.x,
                   _settings.cutoutSizeMultiplier.y);
    }
}

void TutorialStepBase::Listen() {
    // Dropped before the view is looked up, so that without a view no earlier subscription stays
    // behind.
    _overlayClicked = {};
    if (CutoutTutorialView* view = _settings.cutoutTutorialView.Get()) {
        _overlayClicked = view->OnClicked.Subscribe([this] { Complete(); });
    }
}

void TutorialStepBase::Complete() {
    OnComplete();
    // This must come before the continuation, which may activate the step again: clearing
    // afterwards would drop the subscription Listen has just made.
    _overlayClicked = {};
    if (engine::ui::Button* button = _pressButton.Get()) {
        // The listeners themselves: the real button lies under the overlay, and may even refuse
        // taps of its own right now.
        button->OnClick().Invoke();
    }
    if (_onCompleteAction) {
        // The continuation may activate this step again, which replaces the stored one.
        std::function<void()> next = std::move(_onCompleteAction);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // before the continuation can store a new one.
        _onCompleteAction = nullptr;
        next();
    }
}

void TutorialStepBase::OnDestroy() {
    _overlayClicked = {};
}

}  // namespace fendrel
