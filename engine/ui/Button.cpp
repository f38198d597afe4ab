/*
 * Sends left-button pointer clicks and clicks from code through one active-and-interactable check
 * before listeners run.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Invoke() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) {
        return;
    }
    Invoke();
}

}  // namespace engine::ui
