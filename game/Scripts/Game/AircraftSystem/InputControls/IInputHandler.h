#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace fendrel {

class RunnerJoystick;

// The in-flight controls: the joystick that steers, and the shoot and skill buttons.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    virtual engine::Event<>& OnShooting() = 0;
    // Null when the controls have no joystick.
    virtual RunnerJoystick* Joystick() const = 0;
    // The platform's "Horizontal" and "Vertical" axes now; the stored value is never read back.
    virtual engine::Vector2 ControlInput() const = 0;
    virtual void SetControlInput(engine::Vector2 controlInput) = 0;
    virtual void LockInputButtons(bool value) = 0;
};

}  // namespace fendrel
