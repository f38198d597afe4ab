/*
 * Keeps the state that input, level events and the physics step share. Public calls mostly just
 * store a direction, switch or factor, and the next UpdatePosition applies it. The body must be
 * set, the component enabled and movement started before a step has any effect.
 */
#pragma once
// Moves the player's kinematic body once per physics step: forward at its speed while the level
// runs, sideways by the joystick's x, both through smoothed velocities, plus a decaying push.
// Until the level starts (and after a kill) nothing moves, sideways included.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/Game/PlayerSystem/MovementConstrainer.h"

#include <cstdint>

namespace fendrel {

class IInputHandler;

class PlayerController final : public engine::Component {
public:
    // A starting velocity, not a distance. Fading linearly from 100 over 1 second, it moves the
    // body back by about 50 units if nothing else acts.
    static constexpr float kPushBackStrength = 100.0f;
    static constexpr float kPushBackSeconds = 1.0f;

    void Initialize(IInputHandler* inputHandler);
    // The direction holds until the next call, and UpdatePosition reads just its x.
    void OnJoystickUpdate(engine::Vector2 direction) { _moveDirection = direction; }
    void Move(engine::Vector2 direction) { _moveDirection = direction; }
    void TryStartMovement() { _canGoForward = 1; }
    void TryStopMovement() {
        _canGoForward = 0;
        // Cleared so that a later start does not steer by an old touch. The smoothed velocities
        // are left as they are.
        _moveDirection = engine::Vector2::Zero();
    }
    // Scales the forward and sideways targets but not the push. The change is smoothed in, as it
    // alters the target and not the velocity itself.
    void SetSpeedMultiplier(float value) { _speedMultiplier = value; }
    void PushBack();
    void Push(engine::Vector3 direction, float strength, float duration);
    // Drops the joystick subscription (the player is going away).
    void Unsubscribe() { _joystickUpdated = {}; }

    float ForwardMoveSpeed() const { return _forwardMoveSpeed; }
    void SetForwardMoveSpeed(float speed) { _forwardMoveSpeed = speed; }
    bool CanGoForward() const { return _canGoForward != 0; }
    engine::Vector2 MoveDirection() const { return _moveDirection; }
    engine::Vector3 PushOffset() const { return _pushOffset; }
    float SpeedMultiplier() const { return _speedMultiplier; }

    // Scene data.
    void SetRigidbody(engine::Rigidbody* rigidbody) { _rigidbody = rigidbody; }
    void SetSpeeds(float forward, float horizontal) {
        _forwardMoveSpeed = forward;
        _horizontalMoveSpeed = horizontal;
    }
    void SetConstrainMovement(bool constrain, float xLimit) {
        _shouldConstrainMovement = constrain;
        _movementConstrainer.SetXLimit(xLimit);
    }
    void SetOrientToGround(bool orient) { _shouldOrientUpDirectionToGround = orient; }
    void SetTurnToMovingDirection(bool turn, engine::Transform* gameObjectToTurn) {
        _turnToMovingDirection = turn;
        _gameObjectToTurn = gameObjectToTurn;
    }

    // One movement step of dt seconds.
    void UpdatePosition(float dt);

private:
    void FixedUpdate() override;
    // The player may already have unsubscribed; dropping an empty subscription again changes
    // nothing.
    void OnDestroy() override { Unsubscribe(); }
    engine::Routine PushRoutine(engine::Vector3 direction, float strength, float duration);

    float _horizontalMoveSpeed = 3.0f;
    float _forwardMoveSpeed = 3.0f;
    bool _shouldOrientUpDirectionToGround = false;
    float _orientUpDirectionRange = 2.0f;
    // Smoothing times in seconds: a larger value makes the velocity follow its target more slowly.
    float _horizontalSmoothingTime = 0.13f;
    float _forwardSmoothingTime = 0.17f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _turnToMovingDirection = false;
    engine::Ref<engine::Transform> _gameObjectToTurn;
    float _maxRotatingLimit = 15.0f;
    float _rotationSpeed = 9.0f;
    bool _shouldConstrainMovement = false;
    MovementConstrainer _movementConstrainer;
    // Either 0 or 1, because it serves both as the run switch and as a factor of the forward
    // target.
    int32_t _canGoForward = 0;
    // The current smoothed velocities; the two _...Velocity fields below are their rates of
    // change, which SmoothDamp needs back on each step.
    engine::Vector3 _horizontalMovement;
    engine::Vector3 _forwardMovement;
    engine::Vector3 _horizontalVelocity;
    engine::Vector3 _forwardVelocity;
    engine::Vector3 _initialForwardDirection;
    // Stays straight up until a ground probe hits, so turning works with the probe switched off.
    engine::Vector3 _groundNormal = engine::Vector3::Up();
    engine::Vector2 _moveDirection;
    // Velocity added to the step before the side limit is applied, so a push cannot carry the
    // player further out past it.
    engine::Vector3 _pushOffset;
    // Kept so that the next push can stop this one.
    engine::RoutineHandle _pushRoutine;
    IInputHandler* _inputHandler = nullptr;
    float _speedMultiplier = 1.0f;
    engine::Subscription _joystickUpdated;
};

}  // namespace fendrel
