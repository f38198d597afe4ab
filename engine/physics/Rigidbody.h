#pragma once
// Rigidbody: makes its object (and the colliders on it and its descendants) a moving body for
// trigger events. There are no dynamics: every body is kinematic, moved by MovePosition and
// MoveRotation, which take effect in the next fixed step after FixedUpdate (the last call of a
// step wins). Gravity and the kinematic flag are kept for the game's data but change nothing.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The body's pose: its transform's world pose (a pending move is not applied yet).
    Vector3 Position() const;
    Quaternion Rotation() const;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void ApplyPendingMove();

    PhysicsWorld* _world = nullptr;
    Vector3 _pendingPosition;
    Quaternion _pendingRotation;
    bool _hasPendingPosition = false;
    bool _hasPendingRotation = false;
    bool _isKinematic = true;
    bool _useGravity = true;
};

} // namespace engine
