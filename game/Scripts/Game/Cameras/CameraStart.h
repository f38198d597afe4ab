#pragma once
// The start camera: frames the standing aircraft before the level, then orbits around it into the
// main camera's pose and field of view over `_transitionTime` seconds, re-reading the main camera's
// pose every frame (it keeps following the player meanwhile).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <functional>
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace fendrel {

class CameraStart final : public engine::Component {
public:
    void StartCamera(engine::Camera* mainCamera, std::function<void()> completion);
    void EnableCamera(bool value);
    void UpdateTarget(engine::Transform* target) { _target = target; }

    engine::Camera* GetCamera() const { return _camera.Get(); }

    // Scene data.
    void SetCamera(engine::Camera* camera);
    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }

    // The end angle after the wrap rule: e, or e + 360 when the wrapped difference is negative.
    static float WrapEndAngle(float startAngle, float endAngle);

private:
    engine::Routine Orbit(std::function<void()> completion);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::AnimationCurve _curve;
    float _transitionTime = 1.0f;
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _targetPosition;
    engine::Ref<engine::Camera> _mainCamera;
    engine::RoutineHandle _lerpCoroutine;
};

}  // namespace fendrel
