/*
 * Keeps a body's pending moves and, for interpolation, swaps its transform between two poses: the
 * physics pose that fixed steps work on and a blended one shown to frames. Restoring must come
 * before a step, recording after it and showing last, since each relies on what the one before
 * left in the transform or the pose fields. _showing tells which pose the transform holds, and
 * Position and Rotation follow it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (_world != nullptr) {
        _world->RemoveRigidbody(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // Puts the physics pose back first, so the object is not left at a blended pose. Dropping the
    // pending moves below keeps them from being applied after a later enable.
    RestorePhysicsPose();
    _hasPhysicsPose = false;
    _hasPendingPosition = false;
    _hasPendingRotation = false;
    if (_world != nullptr) {
        _world->RemoveRigidbody(*this);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody on '{}': MovePosition to {} ignored (not finite)", Name(), position.ToString());
        return;
    }
    _pendingPosition = position;
    _hasPendingPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        Log::Error("Rigidbody on '{}': MoveRotation to {} ignored (not finite)", Name(), rotation.ToString());
        return;
    }
    _pendingRotation = rotation.Normalized();
    _hasPendingRotation = true;
}

Vector3 Rigidbody::Position() const {
    return _showing ? _physicsPosition : GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return _showing ? _physicsRotation : GetTransform().Rotation();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    if (interpolation == _interpolation) {
        return;
    }
    // Takes the transform off the shown pose before the mode changes; clearing _hasPhysicsPose
    // then makes the next recorded pose start without history.
    RestorePhysicsPose();
    _interpolation = interpolation;
    _hasPhysicsPose = false;
}

void Rigidbody::RestorePhysicsPose() {
    if (!_showing) {
        return;
    }
    _showing = false;
    Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    // Exact comparison works because ShowInterpolatedPose stored the values it read back from the
    // transform, not those it computed.
    if (position != _shownPosition || rotation != _shownRotation) {
        // Moved by hand during the frame: a teleport, which starts the interpolation afresh.
        _previousPosition = _physicsPosition = position;
        _previousRotation = _physicsRotation = rotation;
        return;
    }
    t.SetPositionAndRotation(_physicsPosition, _physicsRotation);
}

void Rigidbody::RecordPhysicsPose() {
    const Transform& t = GetTransform();
    // The old pose must move to previous before it is overwritten: after steps ending at x 1, 2
    // and 3, previous is 2 and physics is 3.
    if (_hasPhysicsPose) {
        _previousPosition = _physicsPosition;
        _previousRotation = _physicsRotation;
    }
    _physicsPosition = t.Position();
    _physicsRotation = t.Rotation();
    // A first pose becomes its own predecessor, so blending has nothing to move between.
    if (!_hasPhysicsPose) {
        _previousPosition = _physicsPosition;
        _previousRotation = _physicsRotation;
        _hasPhysicsPose = true;
    }
}

void Rigidbody::ShowInterpolatedPose(float alpha) {
    if (!_hasPhysicsPose) {
        return;
    }
    _shownPosition = Vector3::Lerp(_previousPosition, _physicsPosition, alpha);
    _shownRotation = Quaternion::Slerp(_previousRotation, _physicsRotation, alpha);
    Transform& t = GetTransform();
    t.SetPositionAndRotation(_shownPosition, _shownRotation);
    // What the transform reads back (through its parent) is the pose to recognise next frame.
    _shownPosition = t.Position();
    _shownRotation = t.Rotation();
    _showing = true;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (!isKinematic) {
        Log::Warning("Rigidbody on '{}': there are no dynamics; the body stays kinematic", Name());
    }
    _isKinematic = isKinematic;
}

void Rigidbody::ApplyPendingMove() {
    if (!_hasPendingPosition && !_hasPendingRotation) {
        return;
    }
    Transform& t = GetTransform();
    if (_hasPendingPosition && _hasPendingRotation) {
        t.SetPositionAndRotation(_pendingPosition, _pendingRotation);
    } else if (_hasPendingPosition) {
        t.SetPosition(_pendingPosition);
    } else {
        t.SetRotation(_pendingRotation);
    }
    // Cleared so that a move is applied once, not again in later steps.
    _hasPendingPosition = false;
    _hasPendingRotation = false;
}

}  // namespace engine
