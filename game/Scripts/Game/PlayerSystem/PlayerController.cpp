/*
 * Computes each physics step from three velocities: smoothed forward, smoothed sideways and the
 * push. The joystick callback writes the direction and PushRoutine writes the push offset, while
 * UpdatePosition reads both, moves the body and then turns the model. Initialize should run before
 * movement starts, since it records the forward direction that the turning uses.
 */
#include "game/Scripts/Game/PlayerSystem/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

namespace fendrel {

namespace {
// The ground probe looks this far down, whatever its direction's length.
constexpr float kGroundProbeLength = 2.0f;
}  // namespace

void PlayerController::Initialize(IInputHandler* inputHandler) {
    // Drops the earlier subscription first, so a repeated call with no joystick does not stay tied
    // to the old one.
    _joystickUpdated = {};
    _inputHandler = inputHandler;
    _initialForwardDirection = GetTransform().Forward();
    RunnerJoystick* joystick = inputHandler != nullptr ? inputHandler->Joystick() : nullptr;
    if (joystick == nullptr) {
        return;
    }
    _joystickUpdated = joystick->OnTouchUpdate.Subscribe([this](engine::Vector2 v) { OnJoystickUpdate(v); });
}

void PlayerController::FixedUpdate() {
    UpdatePosition(engine::Time::FixedDeltaTime());
}

void PlayerController::UpdatePosition(float dt) {
    // Returns before the smoothing, so the smoothed velocities keep their last values while
    // stopped and carry on from there.
    if (!Enabled() || _canGoForward == 0 || !_rigidbody) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 right = transform.Right();
    const engine::Vector3 forward = transform.Forward();
    const float x = _moveDirection.x;
    // Smooths a velocity, not a position; _horizontalVelocity carries the smoothing state between
    // steps. With x 0.5, speed 3 and multiplier 1 the target is 1.5 units per second.
    _horizontalMovement = engine::Vector3::SmoothDamp(_horizontalMovement,
                                                      right * x * (_speedMultiplier * _horizontalMoveSpeed),
                                                      _horizontalVelocity, _horizontalSmoothingTime, dt);
    _forwardMovement = engine::Vector3::SmoothDamp(
        _forwardMovement,
        forward * (_forwardMoveSpeed * _speedMultiplier) * static_cast<float>(_canGoForward),
        _forwardVelocity, _forwardSmoothingTime, dt);
    engine::Vector3 step = (_forwardMovement + _horizontalMovement + _pushOffset) * dt;
    if (_shouldConstrainMovement) {
        // Checked against both the transform and the body, as the two positions can differ; being
        // past the limit in either one drops outward motion.
        step = _movementConstrainer.GetConstrainedMotion(step, transform.Position());
        step = _movementConstrainer.GetConstrainedMotion(step, _rigidbody->Position());
    }
    _rigidbody->MovePosition(_rigidbody->Position() + step);

    if (_shouldOrientUpDirectionToGround) {
        engine::RaycastHit hit;
        // When the ray hits nothing, the last normal is kept, so the model does not snap upright
        // over a gap.
        if (engine::Physics::Raycast(transform.Position(), engine::Vector3::Down() * _orientUpDirectionRange,
                                     hit, kGroundProbeLength, engine::LayerMask::kDefaultRaycastLayers)) {
            _groundNormal = hit.normal;
        }
    }
    if (_turnToMovingDirection && _gameObjectToTurn) {
        // The limit is a sideways weight, not an angle: x 0.1 times 15 adds 1.5 to a forward of
        // length 1, which turns the target by about 56 degrees.
        const engine::Quaternion target = engine::Quaternion::LookRotation(
            _initialForwardDirection + right * x * _maxRotatingLimit, _groundNormal);
        // Covers a share of the remaining turn per step: at speed 9 and a step of 0.02 seconds, 18
        // percent.
        _gameObjectToTurn->SetRotation(
            engine::Quaternion::Slerp(_gameObjectToTurn->Rotation(), target, _rotationSpeed * dt));
    }
}

void PlayerController::PushBack() {
    Push(-GetTransform().Forward(), kPushBackStrength, kPushBackSeconds);
}

void PlayerController::Push(engine::Vector3 direction, float strength, float duration) {
    // A new push replaces the running one, so two routines never write _pushOffset in turn.
    StopRoutine(_pushRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    _pushRoutine = StartRoutine(PushRoutine(direction, strength, duration));
}

engine::Routine PlayerController::PushRoutine(engine::Vector3 direction, float strength, float duration) {
    // Height is dropped and the rest normalised, so strength alone sets the force. A vertical or
    // zero direction gives no push.
    engine::Vector3 flat(direction.x, 0.0f, direction.z);
    const float length = flat.Magnitude();
    flat = length > 1e-5f ? flat / length : engine::Vector3::Zero();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Fades linearly: strength 100 over 1 second gives 100 at the start and 50 after half a
        // second.
        _pushOffset = flat * (strength * (1.0f - engine::Mathf::Clamp01(elapsed / duration)));
        elapsed += engine::Time::FixedDeltaTime();
        co_await engine::WaitForFixedUpdate{};
    }
    // The last value in the loop is still above zero, so without this reset the body would keep
    // drifting.
    _pushOffset = engine::Vector3::Zero();
}

}  // namespace fendrel
