/*
 * Keeps a working offset and working angles, which Follow turns into a camera pose on each physics
 * step. Awake copies the follow pose into them, so a follow pose set later takes effect only
 * through SetFinishCamera(false). Two routines run beside the steps: Snap writes the camera
 * transform directly, while FinishBlend changes only the working values and leaves the movement to
 * Follow.
 */
#include "game/Scripts/Game/Cameras/CameraMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/OscillatorSystem/Easing.h"

namespace fendrel {

void CameraMover::SetCamera(engine::Camera* camera) {
    _camera = camera;
    _cameraTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
}

float CameraMover::FieldOfView() const {
    return _camera ? _camera->FieldOfView() : 0.0f;
}

void CameraMover::SetFieldOfView(float fieldOfView) {
    if (_camera) {
        _camera->SetFieldOfView(fieldOfView);
    }
}

void CameraMover::Awake() {
    if (!_camera) {
        SetEnabled(false);
    }
    _targetOffset = _followOffset;
    _targetRotation = _followRotation;
}

void CameraMover::FixedUpdate() {
    Follow(engine::Time::FixedDeltaTime());
}

void CameraMover::Follow(float dt) {
    if (!_activeUpdate || !_target || !_cameraTransform) {
        return;
    }
    _targetPosition = _target->Position() + _targetOffset;
    // _positionVelocity carries the smoothing speed from one step to the next, so it must outlive
    // the call.
    const engine::Vector3 position = engine::Vector3::SmoothDamp(
        _cameraTransform->Position(), _targetPosition, _positionVelocity, _positionSmoothing, dt);
    // The factor grows with the step: at the default damping of 50, a step of 0.01 seconds gives
    // 0.5, half of the way to the working angles.
    const engine::Quaternion rotation = engine::Quaternion::Slerp(
        _cameraTransform->Rotation(), engine::Quaternion::Euler(_targetRotation), _rotationDamping * dt);
    _cameraTransform->SetPositionAndRotation(position, rotation);
}

// A null target also disables the component; a real one enables it again. _target has to be set
// before SnapToTarget, which reads it.
void CameraMover::UpdateTarget(engine::Transform* target) {
    if (target == nullptr) {
        _target = nullptr;
        SetEnabled(false);
        return;
    }
    _follow = target;
    SetEnabled(true);
    _target = target;
    SnapToTarget();
}

void CameraMover::SnapToTarget() {
    if (!_cameraTransform || !_target) {
        return;
    }
    const engine::Quaternion r = engine::Quaternion::LookRotation(_target->Forward(), engine::Vector3::Up());
    _cameraTransform->SetPositionAndRotation(_target->Position() + r * _followOffset, r);
    // The pose above is set even on an inactive object; only the routine that goes on holding the
    // camera behind the target needs an active one.
    if (GetGameObject().ActiveInHierarchy()) {
        StopRoutine(_snapCoroutine);
        _snapCoroutine = StartRoutine(Snap());
    }
}

engine::Routine CameraMover::Snap() {
    const double start = engine::Time::UnscaledTime();
    // The target is tested on each pass because UpdateTarget(nullptr) can clear it while the
    // routine waits for a frame.
    while (engine::Time::UnscaledTime() - start < kSnapRealSeconds && _target && _cameraTransform) {
        const engine::Vector3 forward = _target->Forward();
        const engine::Quaternion r = engine::Quaternion::LookRotation(forward, engine::Vector3::Up());
        _cameraTransform->SetPositionAndRotation(
            _target->Position() - forward * _cameraDistance + r * _followOffset, r);
        co_await engine::NextFrame{};
    }
}

void CameraMover::SetFinishCamera(bool value) {
    if (!value) {
        // A blend still running would carry on toward the finish framing over these values.
        StopRoutine(_finishCoroutine);
        _targetOffset = _followOffset;
        _targetRotation = _followRotation;
        return;
    }
    if (GetGameObject().ActiveInHierarchy()) {
        StopRoutine(_finishCoroutine);
        _finishCoroutine = StartRoutine(FinishBlend());
    } else {
        _targetOffset = _finishOffset;
        _targetRotation = _finishRotation;
    }
}

engine::Routine CameraMover::FinishBlend() {
    // Starting from the working values, not from the follow pose, lets a blend that is restarted
    // halfway go on without a jump.
    const engine::Vector3 startOffset = _targetOffset;
    const engine::Vector3 startRotation = _targetRotation;
    float elapsed = 0.0f;
    while (elapsed <= kFinishSeconds) {
        elapsed += engine::Time::DeltaTime();
        const float a = engine::Mathf::Clamp01(Easing::Sinusoidal::InOut(elapsed / kFinishSeconds));
        _targetOffset = startOffset + (_finishOffset - startOffset) * a;
        _targetRotation = startRotation + (_finishRotation - startRotation) * a;
        co_await engine::NextFrame{};
    }
    _targetOffset = _finishOffset;
    _targetRotation = _finishRotation;
}

}  // namespace fendrel
