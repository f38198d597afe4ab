#pragma once
// Shakes the camera's rotation in four strengths; a new shake completes the running one first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Cameras/CameraShakeType.h"

namespace fendrel {

class CameraShaker final : public engine::Component {
public:
    void Shake(CameraShakeType type);

    float FinalDuration() const { return _finalDuration; }
    float FinalStrength() const { return _finalStrength; }
    const engine::Tween& ShakeTween() const { return _shakeTween; }

    // Scene data.
    void SetCameraTransform(engine::Transform* cameraTransform) { _cameraTransform = cameraTransform; }

private:
    void OnDestroy() override;

    engine::Ref<engine::Transform> _cameraTransform;
    float _duration = 0.2f;
    float _strength = 1.25f;
    float _finalDuration = 0.0f;
    float _finalStrength = 0.0f;
    engine::Tween _shakeTween;
};

}  // namespace fendrel
