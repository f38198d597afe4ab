#pragma once
// Two-axis steering from a floating on-screen joystick. Scenes may place it; nothing in the flight
// reads it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {

// The least floating joystick: the background jumps to where the finger goes down inside the
// control's rectangle and the handle follows the finger within the background's radius.
class FloatingJoystick final : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IPointerUpHandler {
public:
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    void ResetHandle();

    // Scene data: the area's rectangle is this object's; the background and its handle are inside.
    void SetParts(engine::ui::RectTransform* background, engine::ui::RectTransform* handle, float radius) {
        _background = background;
        _handle = handle;
        _radius = radius;
    }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    engine::Ref<engine::ui::RectTransform> _background;
    engine::Ref<engine::ui::RectTransform> _handle;
    float _radius = 100.0f;
    engine::Vector2 _input;
};

class PitchYawInput final : public engine::Component {
public:
    float Vertical() const { return _floatingJoystick ? _floatingJoystick->Vertical() : 0.0f; }
    float Horizontal() const { return _floatingJoystick ? _floatingJoystick->Horizontal() : 0.0f; }

    // Scene data.
    void SetFloatingJoystick(FloatingJoystick* joystick) { _floatingJoystick = joystick; }

private:
    void OnDisable() override {
        if (_floatingJoystick) {
            _floatingJoystick->ResetHandle();
        }
    }

    engine::Ref<FloatingJoystick> _floatingJoystick;
};

}  // namespace fendrel
