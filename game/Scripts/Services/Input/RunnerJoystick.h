#pragma once
// The on-screen joystick of the gameplay view. Each frame it reads the raw primary pointer anywhere
// on screen (buttons and the UI blocker do not stop it): the base jumps to where the finger goes
// down, the knob follows the finger within the range R = _maxRange x the touch area's width, and
// the value (each axis in -1..1, length at most 1) goes out as OnTouchUpdate once per frame, and a
// second time in frames where the finger is held.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {

class RunnerJoystick final : public engine::Component {
public:
    engine::Event<engine::Vector2> OnTouchUpdate;
    engine::Event<> OnTouchStart;
    engine::Event<> OnTouchEnd;

    engine::Vector2 JoystickValue() const { return _joystickValue; }
    // Reachable from scene data only.
    void InputChannelSoOnSetActiveInput(bool activeness);

    // Scene data: the base's group (its first child is the knob) and the touch area.
    void SetBackground(engine::ui::CanvasGroup* background) { _background = background; }
    void SetTouchArea(engine::ui::RectTransform* rectTransform) { _rectTransform = rectTransform; }
    void SetPressedOpacity(float pressedOpacity) { _pressedOpacity = pressedOpacity; }
    void SetMaxRange(float maxRange) { _maxRange = maxRange; }
    void SetAxesEnabled(bool horizontal, bool vertical) {
        _horizontalAxisEnabled = horizontal;
        _verticalAxisEnabled = vertical;
    }
    void SetCenterDynamic(bool isCenterDynamic) { _isCenterDynamic = isCenterDynamic; }

    // sign(d) x min(|d| / range, 1), 0 when the range is 0.
    static float EvaluateInputValue(float d, float range);
    // The same against a fraction of the screen width.
    static float EvaluateInputValue2(float d, float screenWidth, float maxRange);

    // The screen-pixel variant of the steps, which nothing in the game calls.
    void SetJoystickPosition2();
    void CalculateAndUpdateInput2();
    void ResetJoystick2();

private:
    void Awake() override;
    void Update() override;

    void SetJoystickPosition();
    void CalculateAndUpdateInput();
    void ResetJoystick();
    engine::Transform* Base() const;
    float Range() const;

    engine::Ref<engine::ui::CanvasGroup> _background;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    float _pressedOpacity = 0.5f;
    float _maxRange = 0.2f;
    bool _horizontalAxisEnabled = true;
    bool _verticalAxisEnabled = true;
    bool _isCenterDynamic = false;
    engine::Ref<engine::Transform> _knobTransform;
    engine::Vector2 _joystickValue;
    float _initialOpacity = 1.0f;
};

}  // namespace fendrel
