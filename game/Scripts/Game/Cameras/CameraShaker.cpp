/*
 * Turns a shake type into a rotation tween by scaling a base duration and strength. The tween is
 * kept so that the next shake, or the component's destruction, can end it.
 */
#include "game/Scripts/Game/Cameras/CameraShaker.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

namespace {

struct ShakeFactors {
    float duration;
    float strength;
};

ShakeFactors FactorsOf(CameraShakeType type) {
    switch (type) {
        case CameraShakeType::Small:
            return {0.5f, 0.75f};
        case CameraShakeType::Medium:
            return {1.0f, 1.5f};
        case CameraShakeType::Big:
            return {1.25f, 2.0f};
        case CameraShakeType::Huge:
            return {1.5f, 3.0f};
    }
    return {1.0f, 1.0f};
}

}  // namespace

void CameraShaker::Shake(CameraShakeType type) {
    _shakeTween.Kill(true);
    const ShakeFactors factors = FactorsOf(type);
    // With the default base values, Huge gives 0.2 * 1.5 = 0.3 seconds and a strength of 1.25 * 3
    // = 3.75. Both results are stored even when there is no camera to shake.
    _finalDuration = _duration * factors.duration;
    _finalStrength = _strength * factors.strength;
    if (!_cameraTransform) {
        return;
    }
    _shakeTween = engine::DOShakeRotation(*_cameraTransform, _finalDuration,
                                          engine::Vector3(_finalStrength, _finalStrength, _finalStrength), 10,
                                          90.0f, true);
}

void CameraShaker::OnDestroy() {
    _shakeTween.Kill(false);
}

}  // namespace fendrel
