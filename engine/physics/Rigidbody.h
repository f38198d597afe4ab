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

// Interpolate: the body's transform, as frames (rendering, Update) see it, lies between its last
// two physics poses, by how far the frame's time has run past the last fixed step. Fixed steps and
// the physics world see the physics pose itself. A transform set outside the fixed step (a
// teleport) becomes the body's pose with nothing to interpolate from.
enum class RigidbodyInterpolation : uint8_t { None, Interpolate };

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The body's pose: its transform's world pose (a pending move is not applied yet); the physics
    // pose, not the shown one, for an interpolated body.
    Vector3 Position() const;
    Quaternion Rotation() const;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void ApplyPendingMove();
    // Interpolation: back to the physics pose before the frame's steps, record the pose after a
    // step, show the pose between the last two after the steps.
    void RestorePhysicsPose();
    void RecordPhysicsPose();
    void ShowInterpolatedPose(float alpha);

    PhysicsWorld* _world = nullptr;
    Vector3 _pendingPosition;
    Quaternion _pendingRotation;
    bool _hasPendingPosition = false;
    bool _hasPendingRotation = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    bool _hasPhysicsPose = false;
    Vector3 _previousPosition;
    Quaternion _previousRotation;
    Vector3 _physicsPosition;
    Quaternion _physicsRotation;
    Vector3 _shownPosition;
    Quaternion _shownRotation;
    bool _showing = false;  // the transform holds the shown pose, not the physics pose
    bool _isKinematic = true;
    bool _useGravity = true;
};

}  // namespace engine
