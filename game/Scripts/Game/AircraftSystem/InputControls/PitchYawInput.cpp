/*
 * Turns pointer positions into a steering vector no longer than 1, measured from the background's
 * origin, and returns it to zero on release.
 */
#include "game/Scripts/Game/AircraftSystem/InputControls/PitchYawInput.h"

#include "engine/core/GameObject.h"

namespace fendrel {

void FloatingJoystick::ResetHandle() {
    _input = engine::Vector2::Zero();
    if (_handle) {
        _handle->SetLocalPosition(engine::Vector3::Zero());
    }
}

void FloatingJoystick::OnPointerDown(engine::ui::PointerEventData& data) {
    auto* area = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    engine::Vector2 local;
    if (area != nullptr && _background && area->ScreenPointToLocal(data.position, local)) {
        _background->SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    }
    // The background has moved by now, so the drag measures the finger from its new place and a
    // press starts near zero.
    OnDrag(data);
}

void FloatingJoystick::OnDrag(engine::ui::PointerEventData& data) {
    engine::Vector2 local;
    if (!_background || !_background->ScreenPointToLocal(data.position, local) || _radius <= 0.0f) {
        return;
    }
    // With radius 100, a finger at (30, 40) gives (0.3, 0.4); one at (150, 0) is cut to (100, 0)
    // and gives (1, 0).
    const engine::Vector2 offset = engine::Vector2::ClampMagnitude(local, _radius);
    _input = offset / _radius;
    if (_handle) {
        _handle->SetLocalPosition(engine::Vector3(offset.x, offset.y, 0.0f));
    }
}

void FloatingJoystick::OnPointerUp(engine::ui::PointerEventData&) {
    ResetHandle();
}

}  // namespace fendrel
