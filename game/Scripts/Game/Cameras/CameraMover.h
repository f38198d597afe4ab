#pragma once
// Eases the main camera toward the target plus an offset in world axes, once per physics step, and
// blends the offset and angles to the finish framing. A new target snaps the camera behind it for
// half a second of real time, so that it starts from a sensible place whatever the time scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace fendrel {

class CameraMover final : public engine::Component {
public:
    static constexpr float kSnapRealSeconds = 0.5f;
    static constexpr float kFinishSeconds = 1.0f;

    void UpdateTarget(engine::Transform* target);
    void SetFinishCamera(bool value);
    void ActivateMoverUpdate(bool value) { _activeUpdate = value; }
    void SetIgnoreTargetRotation(bool value) { _ignoreTargetRotation = value; }
    void UpdateFollow(engine::Transform* follow) { _follow = follow; }
    void UpdateCameraDistance(float) {}

    bool HasTarget() const { return static_cast<bool>(_target); }
    float CameraDistance() const { return _cameraDistance; }
    void SetCameraDistance(float distance) { _cameraDistance = distance; }
    engine::Camera* GetCamera() const { return _camera.Get(); }
    float FieldOfView() const;
    void SetFieldOfView(float fieldOfView);
    engine::Vector3 TargetOffset() const { return _targetOffset; }
    engine::Vector3 TargetRotation() const { return _targetRotation; }

    // Scene data.
    void SetCamera(engine::Camera* camera);
    void SetFollowPose(engine::Vector3 offset, engine::Vector3 rotation) {
        _followOffset = offset;
        _followRotation = rotation;
    }
    void SetFinishPose(engine::Vector3 offset, engine::Vector3 rotation) {
        _finishOffset = offset;
        _finishRotation = rotation;
    }
    void SetSmoothing(float positionSmoothing, float rotationDamping) {
        _positionSmoothing = positionSmoothing;
        _rotationDamping = rotationDamping;
    }

    // One follow step of dt seconds.
    void Follow(float dt);

private:
    void Awake() override;
    void FixedUpdate() override;
    void SnapToTarget();
    engine::Routine Snap();
    engine::Routine FinishBlend();

    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _followOffset;
    engine::Vector3 _followRotation;
    engine::Vector3 _finishOffset;
    engine::Vector3 _finishRotation;
    float _positionSmoothing = 0.1f;
    float _rotationDamping = 50.0f;
    float _cameraDistance = 25.0f;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _follow;
    bool _ignoreTargetRotation = false;
    bool _activeUpdate = true;
    engine::Vector3 _targetOffset;
    engine::Vector3 _targetRotation;
    engine::Vector3 _targetPosition;
    engine::Vector3 _positionVelocity;
    engine::RoutineHandle _finishCoroutine;
    engine::RoutineHandle _snapCoroutine;
};

}  // namespace fendrel
