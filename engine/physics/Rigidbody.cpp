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
} // namespace

Rigidbody::~Rigidbody() {
    if (_world != nullptr) {
        _world->RemoveRigidbody(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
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
    return GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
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
    _hasPendingPosition = false;
    _hasPendingRotation = false;
}

} // namespace engine
