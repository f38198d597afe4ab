/*
 * Captures the rest pose on each enable, runs one endless tween away from it, and restores that
 * pose on disable.
 */
#include "game/Scripts/Utilities/SceneBehaviours/IdleTweenAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

void IdleTweenAnimation::OnEnable() {
    engine::Transform& transform = GetTransform();
    _restPosition = transform.LocalPosition();
    _restScale = transform.LocalScale();
    _tween.Kill();
    if (_settings.value == Value::Bob) {
        // The end value is absolute: a rest y of 1 with amplitude 0.25 gives a target of 1.25.
        _tween = engine::DOLocalMoveY(transform, _restPosition.y + _settings.amplitude, _settings.halfPeriod);
    } else {
        _tween = engine::DOScale(transform, _restScale * (1.0f + _settings.amplitude), _settings.halfPeriod);
    }
    _tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void IdleTweenAnimation::OnDisable() {
    // Killed before the pose is written back, so the tween cannot move the object off rest again.
    _tween.Kill();
    GetTransform().SetLocalPosition(_restPosition);
    GetTransform().SetLocalScale(_restScale);
}

void IdleTweenAnimation::OnDestroy() {
    _tween.Kill();
}

}  // namespace fendrel
