/*
 * Turns pointer events and interactability into one look for a control. Handlers and setters store
 * a flag or setting, then call EvaluateAndTransition, which derives the state afresh and hands it
 * to DoStateTransition to tint the target graphic. Changes to the look itself apply at once, while
 * pointer and interactable changes fade. The canvas groups' answer is cached in _groupsAllow,
 * which OnEnable and OnCanvasGroupChanged refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) {
        return;
    }
    _interactable = value;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && _groupsAllow;
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

Graphic* Selectable::TargetGraphic() const {
    // The flag, not the pointer, marks the lookup as done, so an object without a Graphic is
    // searched once, and a null given to SetTargetGraphic stays null instead of falling back to
    // the object's own graphic.
    if (!_targetLooked) {
        _targetLooked = true;
        _target = Ref<Graphic>(GetComponent<Graphic>());
    }
    return _target.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _target = Ref<Graphic>(graphic);
    _targetLooked = true;
    EvaluateAndTransition(true);
}

// The order of the tests is the priority: Disabled beats Pressed, which beats Highlighted. A press
// dragged off the control reads Normal, and Pressed again if the pointer returns before the
// release.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed()) {
        return SelectionState::Pressed;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) {
        return;
    }
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left) {
        return;
    }
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() {
    UiBehaviour::OnEnable();
    const RectTransform* rect = GetRectTransform();
    _groupsAllow = rect ? CanvasGroup::ComputeInteractable(*rect) : true;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled in mid-press does not come back pressed or highlighted.
    // The reset calls DoStateTransition directly, since EvaluateAndTransition does nothing when
    // IsActive() is false and could pick Disabled.
    _pointerDown = false;
    _pointerInside = false;
    DoStateTransition(SelectionState::Normal, true);
    UiBehaviour::OnDisable();
}

void Selectable::OnCanvasGroupChanged() {
    const RectTransform* rect = GetRectTransform();
    const bool allow = rect ? CanvasGroup::ComputeInteractable(*rect) : true;
    if (allow != _groupsAllow) {
        _groupsAllow = allow;
        EvaluateAndTransition();
    }
}

// Changes made while inactive only update the stored flags; OnEnable applies them later.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) {
        return;
    }
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (_transition != Transition::ColorTint) {
        return;
    }
    Graphic* target = TargetGraphic();
    if (target == nullptr) {
        return;
    }
    Color tint = _colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    target->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
}

}  // namespace engine::ui
