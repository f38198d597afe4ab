/*
 * Moves the start camera in cylindrical coordinates round the target: heading, horizontal radius
 * and height are blended separately, so the path is an arc and not a straight line through the
 * target. StartCamera starts the Orbit routine, which calls the completion at its end; the camera
 * and target have to be set before that.
 */
#include "game/Scripts/Game/Cameras/CameraStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace fendrel {

namespace {

engine::Vector3 Horizontal(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// The signed angle about up from world forward to the horizontal part of v; 0 for no direction.
float HeadingOf(engine::Vector3 v) {
    const engine::Vector3 flat = Horizontal(v);
    // A vector that points almost straight up or down has no usable horizontal direction to
    // normalize.
    if (flat.Magnitude() <= 1e-5f) {
        return 0.0f;
    }
    return engine::Vector3::SignedAngle(engine::Vector3::Forward(), flat.Normalized(), engine::Vector3::Up());
}

}  // namespace

void CameraStart::SetCamera(engine::Camera* camera) {
    _camera = camera;
    _cameraTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
}

void CameraStart::EnableCamera(bool value) {
    if (_camera) {
        _camera->SetEnabled(value);
    }
}

// From 90 to 0 the difference repeats to 270 and becomes -90, so 360 is returned and the heading
// rises by 270 degrees. From 0 to 90 it is 90, and the end angle stays as it is.
float CameraStart::WrapEndAngle(float startAngle, float endAngle) {
    float delta = engine::Mathf::Clamp(engine::Mathf::Repeat(endAngle - startAngle, 360.0f), 0.0f, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta < 0.0f ? endAngle + 360.0f : endAngle;
}

void CameraStart::StartCamera(engine::Camera* mainCamera, std::function<void()> completion) {
    _mainCamera = mainCamera;
    StopRoutine(_lerpCoroutine);
    _lerpCoroutine = StartRoutine(Orbit(std::move(completion)));
}

engine::Routine CameraStart::Orbit(std::function<void()> completion) {
    // With a part missing there is no orbit, but the completion still runs, so a caller waiting to
    // switch cameras is not left hanging.
    if (!_cameraTransform || !_target || !_mainCamera) {
        if (completion) {
            completion();
        }
        co_return;
    }
    const float endTime = _transitionTime;
    const engine::Vector3 startOffset = _cameraTransform->Position() - _target->Position();
    const float startRadius = Horizontal(startOffset).Magnitude();
    const float startAngle = HeadingOf(startOffset);
    const engine::Quaternion startRotation = _cameraTransform->Rotation();
    const float startFov = _camera->FieldOfView();
    const float endFov = _mainCamera->FieldOfView();
    float elapsed = 0.0f;
    // A transition time of zero skips the loop, so the division by endTime is never reached with
    // zero.
    while (elapsed < endTime && _target && _mainCamera) {
        elapsed += engine::Time::DeltaTime();
        const float c = _curve.Evaluate(engine::Mathf::Clamp01(elapsed / endTime));
        // A curve may overshoot 0 to 1. Field of view and position use the clamped value, while
        // the rotation gets the raw one.
        const float f = engine::Mathf::Clamp01(c);
        _targetPosition = _target->Position();
        const engine::Transform& main = _mainCamera->GetTransform();
        const engine::Vector3 toMain = main.Position() - _targetPosition;
        const float endAngle = WrapEndAngle(startAngle, HeadingOf(toMain));
        _camera->SetFieldOfView(startFov + f * (endFov - startFov));
        const float angle = (startAngle + f * (endAngle - startAngle)) * engine::Mathf::Deg2Rad;
        const float radius = startRadius + f * (Horizontal(toMain).Magnitude() - startRadius);
        // With the target at height 10, a start offset of 5 and the main camera at 30, the height
        // goes from 15 through 22.5 at half way to 30.
        const float height =
            _targetPosition.y + startOffset.y + f * (main.Position().y - _targetPosition.y - startOffset.y);
        // Sine goes with x and cosine with z because headings are measured from world forward, the
        // z axis.
        _cameraTransform->SetPositionAndRotation(
            engine::Vector3(_targetPosition.x + radius * std::sin(angle), height,
                            _targetPosition.z + radius * std::cos(angle)),
            engine::Quaternion::Slerp(startRotation, main.Rotation(), c));
        co_await engine::NextFrame{};
    }
    _camera->SetFieldOfView(endFov);
    if (completion) {
        completion();
    }
}

}  // namespace fendrel
