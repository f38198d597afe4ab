/*
 * Switches the target's whole game object on at pointer down and off at pointer up; until the
 * first press the target keeps its authored state.
 */
#include "game/Scripts/UI/Helpers/OnTouchVisibilityToggler.h"

#include "engine/core/GameObject.h"

namespace fendrel {

void OnTouchVisibilityToggler::OnPointerDown(engine::ui::PointerEventData&) {
    if (engine::Transform* target = _target.Get()) {
        target->GetGameObject().SetActive(true);
    }
}

void OnTouchVisibilityToggler::OnPointerUp(engine::ui::PointerEventData&) {
    if (engine::Transform* target = _target.Get()) {
        target->GetGameObject().SetActive(false);
    }
}

}  // namespace fendrel
