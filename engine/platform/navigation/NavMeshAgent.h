#pragma once
// NavMeshAgent: moves its object over the current navigation surface toward a destination, along
// the shortest path, at a steady speed (no acceleration), in Update, and turns it toward where it
// goes at angularSpeed. Paths are computed at once, so PathPending() is always false.
//
// Avoidance is a simple push: agents whose footprints (radius) overlap are separated in the xz
// plane. The more important agent (lower avoidancePriority, 0..99) stands its ground; the other
// yields the whole overlap; equals yield half each.
//
// An agent finds its footing on the surface when it first moves, and again after the surface is
// replaced: the nearest point within 2 m across and 4 m up or down. Without one it stays where it
// is and reports IsOnNavMesh() false. Defaults: speed 3.5, priority 50, radius 0.5, height 2.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
public:
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }
    float AngularSpeed() const { return _angularSpeed; }  // degrees a second
    void SetAngularSpeed(float degrees) { _angularSpeed = degrees > 0.f ? degrees : 0.f; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance > 0.f ? distance : 0.f; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius > 0.f ? radius : 0.f; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height > 0.f ? height : 0.f; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    int AvoidancePriority() const { return _priority; }
    void SetAvoidancePriority(int priority);  // clamped to 0..99

    // False (nothing changes) when the destination or the agent is off the surface.
    bool SetDestination(Vector3 destination);
    // Places the agent on the surface at the nearest point to `position`; drops its path.
    bool Warp(Vector3 position);
    void ResetPath();

    bool IsOnNavMesh() const { return _polygon != 0; }
    bool HasPath() const { return _hasPath; }
    bool PathPending() const { return false; }
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped) { _stopped = stopped; }
    Vector3 Destination() const { return _destination; }
    // Along the rest of the path; 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const { return _velocity; }
    const std::vector<Vector3>& PathCorners() const { return _corners; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool EnsureOnSurface();
    void Separate(float dt);

    float _speed = 3.5f;
    float _angularSpeed = 120.f;
    float _stoppingDistance = 0.f;
    float _radius = 0.5f;
    float _height = 2.f;
    bool _updateRotation = true;
    NavigationSystem* _system = nullptr;
    std::vector<Vector3> _corners;
    size_t _nextCorner = 0;
    Vector3 _destination;
    Vector3 _velocity;
    uint64_t _polygon = 0;
    uint32_t _surfaceVersion = 0;
    int _priority = 50;
    bool _hasPath = false;
    bool _stopped = false;
};

}  // namespace engine
