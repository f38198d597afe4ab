/*
 * Drives the timer label from a single routine. OnEnable starts CountDown and keeps its handle,
 * and OnDisable stops it through that handle, so a countdown cut short by hiding does not reach
 * OnRevive.
 */
#include "game/Scripts/UI/Screens/ReviveScreen.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace fendrel {

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.2f;

}  // namespace

void ReviveScreen::OnEnable() {
    _countdown = StartRoutine(CountDown());
}

void ReviveScreen::OnDisable() {
    if (_countdown) {
        StopRoutine(_countdown);
    }
    _countdown = engine::RoutineHandle();
}

engine::Routine ReviveScreen::CountDown() {
    _currentTime = _reviveTime;
    ShowTime();
    // With a revive time of 6 the label shows 6, 5, 4, 3, 2, 1 over five waits, and OnRevive
    // follows at once when 1 appears. A time of 1 or less raises it with no wait.
    while (_currentTime > 1) {
        co_await engine::WaitForSeconds{1.0f};
        --_currentTime;
        ShowTime();
        Pulse();
    }
    OnRevive.Invoke();
}

void ReviveScreen::ShowTime() {
    if (engine::ui::Text* label = _parts.timerLabel.Get()) {
        label->SetText(std::to_string(_currentTime));
    }
}

void ReviveScreen::Pulse() {
    engine::ui::Text* label = _parts.timerLabel.Get();
    if (label == nullptr) {
        return;
    }
    engine::Transform& transform = label->GetTransform();
    // The old pulse is killed and the scale put back to 1, so that an interrupted pulse cannot
    // leave the label enlarged.
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(engine::Vector3::One());
    engine::Tweens::NewSequence()
        .Append(engine::DOScale(transform, kPulseScale, kPulseSeconds).SetEase(engine::Ease::OutBack))
        .Append(engine::DOScale(transform, 1.0f, kPulseSeconds).SetEase(engine::Ease::InBack))
        .SetTarget(transform);
}

}  // namespace fendrel
