/*
 * Turns the primary pointer into a steering value and moves the base and the knob to match. A
 * press places the base, each held frame measures the pointer's offset from it, and the release
 * zeroes the value and restores the opacity. The offset is taken in the touch area's local space,
 * so the base must have been placed there first. The methods ending in 2 do the same steps in
 * screen positions, with a range taken from the screen's width.
 */
#include "game/Scripts/Services/Input/RunnerJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/device/Screen.h"
#include "engine/platform/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace fendrel {

namespace {

constexpr int kPrimaryButton = 0;

// Shortens v to maxLength and keeps its direction: (300, 400) with a limit of 100 has length 500
// and becomes (60, 80).
engine::Vector2 ClampLength(engine::Vector2 v, float maxLength) {
    const float length = v.Magnitude();
    if (length > maxLength && length > 0.0f) {
        return v * (maxLength / length);
    }
    return v;
}

float Sign(float d) {
    return d >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

// With a range of 120, an offset of -30 gives -0.25 and one of 300 is cut to 1. The check for 0
// keeps the division from producing NaN or infinity.
float RunnerJoystick::EvaluateInputValue(float d, float range) {
    if (range == 0.0f) {
        return 0.0f;
    }
    return Sign(d) * engine::Mathf::Min(std::abs(d) / range, 1.0f);
}

// On a screen 1080 wide with maxRange 0.2, an offset of -54 is 0.05 of the width and gives -0.25.
float RunnerJoystick::EvaluateInputValue2(float d, float screenWidth, float maxRange) {
    if (maxRange == 0.0f) {
        return 0.0f;
    }
    return Sign(d) * engine::Mathf::Min(std::abs(d / screenWidth) / maxRange, 1.0f);
}

// The opacity is read here, before a press can change it, because the resets put this value back.
// Without a child the knob stays unset and the later steps skip it.
void RunnerJoystick::Awake() {
    if (_background) {
        engine::Transform& base = _background->GetTransform();
        if (base.ChildCount() > 0) {
            _knobTransform = &base.GetChild(0);
        }
        _initialOpacity = _background->Alpha();
    }
}

void RunnerJoystick::InputChannelSoOnSetActiveInput(bool activeness) {
    GetGameObject().SetActive(activeness);
}

engine::Transform* RunnerJoystick::Base() const {
    return _background ? &_background->GetTransform() : nullptr;
}

// Worked out at each call, so a touch area that changes its width changes the reach at once.
float RunnerJoystick::Range() const {
    return _rectTransform ? _maxRange * _rectTransform->Size().x : 0.0f;
}

void RunnerJoystick::Update() {
    // The press frame only places the base. The value needs no update yet, since the offset from a
    // base just put under the pointer would be zero.
    if (engine::Input::GetMouseButtonDown(kPrimaryButton)) {
        OnTouchStart.Invoke();
        SetJoystickPosition();
        // A tap shorter than a frame gives both edges at once: end it here, or the base would
        // stay pressed and the listeners would never hear the touch end.
        if (engine::Input::GetMouseButtonUp(kPrimaryButton)) {
            OnTouchEnd.Invoke();
            ResetJoystick();
        }
    } else if (engine::Input::GetMouseButton(kPrimaryButton)) {
        CalculateAndUpdateInput();
        OnTouchUpdate.Invoke(_joystickValue);
    } else if (engine::Input::GetMouseButtonUp(kPrimaryButton)) {
        OnTouchEnd.Invoke();
        ResetJoystick();
    }
    // Runs after the branches above, so in the release frame listeners get the zero that the reset
    // has just stored. With both axes off this call is skipped and only held frames report.
    if ((_horizontalAxisEnabled || _verticalAxisEnabled) && OnTouchUpdate.HandlerCount() > 0) {
        OnTouchUpdate.Invoke(_joystickValue);
    }
}

void RunnerJoystick::SetJoystickPosition() {
    engine::Transform* base = Base();
    engine::Vector2 local;
    if (base != nullptr && _rectTransform &&
        _rectTransform->ScreenPointToLocal(engine::Input::MousePosition(), local)) {
        base->SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    }
    if (_background) {
        _background->SetAlpha(_pressedOpacity);
    }
}

void RunnerJoystick::CalculateAndUpdateInput() {
    engine::Transform* base = Base();
    engine::Vector2 p;
    // When the pointer cannot be mapped into the touch area, the last value and the knob stay as
    // they were.
    if (base == nullptr || !_rectTransform ||
        !_rectTransform->ScreenPointToLocal(engine::Input::MousePosition(), p)) {
        return;
    }
    const engine::Vector3 b = base->LocalPosition();
    // A disabled axis counts as no offset, which keeps both the value and the knob on the other
    // axis.
    const float dx = _horizontalAxisEnabled ? p.x - b.x : 0.0f;
    const float dy = _verticalAxisEnabled ? p.y - b.y : 0.0f;
    const float range = Range();
    engine::Vector2 value(EvaluateInputValue(dx, range), EvaluateInputValue(dy, range));
    // Each axis is limited on its own, so a far diagonal gives (1, 1); this brings it back to
    // length 1, about (0.71, 0.71).
    if (value.SqrMagnitude() > 1.0f) {
        value = value.Normalized();
    }
    _joystickValue = value;
    // The base follows the finger, so the next frame measures only the movement since this one.
    // The offset used here was taken before the move.
    if (_isCenterDynamic) {
        base->SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
    }
    if (_knobTransform) {
        const engine::Vector2 knob = ClampLength(engine::Vector2(dx, dy), range);
        _knobTransform->SetLocalPosition(engine::Vector3(knob.x, knob.y, 0.0f));
    }
}

void RunnerJoystick::ResetJoystick() {
    if (_knobTransform) {
        _knobTransform->SetLocalPosition(engine::Vector3::Zero());
    }
    _joystickValue = engine::Vector2::Zero();
    if (_background) {
        _background->SetAlpha(_initialOpacity);
    }
}

void RunnerJoystick::SetJoystickPosition2() {
    if (engine::Transform* base = Base()) {
        const engine::Vector2 pointer = engine::Input::MousePosition();
        base->SetPosition(engine::Vector3(pointer.x, pointer.y, base->Position().z));
    }
    if (_background) {
        _background->SetAlpha(_pressedOpacity);
    }
}

// Both axes are divided by the screen's width, so the reach in pixels is the same up and down as
// sideways.
void RunnerJoystick::CalculateAndUpdateInput2() {
    engine::Transform* base = Base();
    if (base == nullptr) {
        return;
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    const engine::Vector3 b = base->Position();
    const float dx = pointer.x - b.x;
    const float dy = pointer.y - b.y;
    const auto width = static_cast<float>(engine::Screen::Width());
    engine::Vector2 value(EvaluateInputValue2(dx, width, _maxRange),
                          EvaluateInputValue2(dy, width, _maxRange));
    if (value.SqrMagnitude() > 1.0f) {
        value = value.Normalized();
    }
    _joystickValue = value;
    if (_isCenterDynamic) {
        base->SetPosition(engine::Vector3(pointer.x, pointer.y, b.z));
    }
    if (_knobTransform) {
        // Only the knob's reach is rounded to whole pixels; the value above uses the exact
        // fraction.
        const auto range = static_cast<float>(std::nearbyint(static_cast<double>(_maxRange * width)));
        const engine::Vector2 knob = ClampLength(engine::Vector2(dx, dy), range);
        // Read again because the base may have just moved, and the knob is placed in absolute
        // positions around it.
        const engine::Vector3 at = base->Position();
        _knobTransform->SetPosition(engine::Vector3(at.x + knob.x, at.y + knob.y, at.z));
    }
}

void RunnerJoystick::ResetJoystick2() {
    if (engine::Transform* base = Base(); base != nullptr && _knobTransform) {
        _knobTransform->SetPosition(base->Position());
    }
    _joystickValue = engine::Vector2::Zero();
    if (_background) {
        _background->SetAlpha(_initialOpacity);
    }
}

}  // namespace fendrel
