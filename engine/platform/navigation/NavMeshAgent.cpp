/*
 * Walks an object along the navigation mesh. Each Update makes sure the agent holds a polygon of
 * the current surface, spends its travel distance along the path corners, pushes it out of
 * overlapping neighbours and turns it toward its path velocity. SetDestination fills the corner
 * list that Update walks; Warp and ResetPath empty it. A polygon reference belongs to one surface,
 * so each search stores the surface version beside it.
 */
#include "engine/platform/navigation/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Half extents: an agent up to 2 units aside or 4 above or below the surface is pulled onto it.
constexpr Vector3 kSnapExtents{2.f, 4.f, 2.f};

float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void NavMeshAgent::SetAvoidancePriority(int priority) {
    _priority = std::clamp(priority, 0, 99);
}

void NavMeshAgent::OnEnable() {
    _system = &Engine::Current().Service<NavigationSystem>();
    _system->Register(this);
}

void NavMeshAgent::OnDisable() {
    if (_system != nullptr) {
        _system->Unregister(this);
    }
    _velocity = Vector3::Zero();
}

bool NavMeshAgent::EnsureOnSurface() {
    NavigationSystem& system = Engine::Current().Service<NavigationSystem>();
    const NavMesh* surface = system.Surface();
    if (surface == nullptr) {
        _polygon = 0;
        return false;
    }
    // A polygon found on this same version is still good, so the search and the snap happen only
    // after a change or an earlier miss.
    if (_polygon != 0 && _surfaceVersion == system.SurfaceVersion()) {
        return true;
    }
    const bool hadPath = _hasPath;
    _surfaceVersion = system.SurfaceVersion();
    Vector3 onSurface;
    _polygon = surface->FindPolygon(GetTransform().Position(), kSnapExtents, onSurface);
    if (_polygon == 0) {
        return false;
    }
    GetTransform().SetPosition(onSurface);
    if (hadPath) {
        // The surface changed under a moving agent: find the way again on the new one.
        SetDestination(_destination);
    }
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 destination) {
    if (!EnsureOnSurface()) {
        return false;
    }
    std::vector<Vector3> corners;
    if (!Engine::Current().Service<NavigationSystem>().Surface()->CalculatePath(GetTransform().Position(),
                                                                                destination, corners)) {
        return false;
    }
    _corners = std::move(corners);
    // Corner 0 is where the agent stands, so walking starts at corner 1 unless the path is a
    // single point.
    _nextCorner = _corners.size() > 1 ? 1 : 0;
    // Stores the end of the path, which can differ from the point asked for when that lies off the
    // surface or cannot be reached.
    _destination = _corners.back();
    _hasPath = true;
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationSystem& system = Engine::Current().Service<NavigationSystem>();
    if (system.Surface() == nullptr) {
        return false;
    }
    Vector3 onSurface;
    const uint64_t polygon = system.Surface()->FindPolygon(position, kSnapExtents, onSurface);
    if (polygon == 0) {
        return false;
    }
    _polygon = polygon;
    _surfaceVersion = system.SurfaceVersion();
    GetTransform().SetPosition(onSurface);
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    _corners.clear();
    _nextCorner = 0;
    _hasPath = false;
    _velocity = Vector3::Zero();
}

float NavMeshAgent::RemainingDistance() const {
    if (!_hasPath || _corners.empty()) {
        return 0.f;
    }
    Vector3 from = GetTransform().Position();
    float total = 0.f;
    // Follows the corners still ahead, starting from the agent's own position, so bends count.
    for (size_t i = _nextCorner; i < _corners.size(); ++i) {
        total += Vector3::Distance(from, _corners[i]);
        from = _corners[i];
    }
    return total;
}

void NavMeshAgent::Update() {
    _velocity = Vector3::Zero();
    if (!EnsureOnSurface()) {
        return;
    }
    const NavMesh& surface = *Engine::Current().Service<NavigationSystem>().Surface();
    const float dt = Time::DeltaTime();
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();

    if (_hasPath && !_stopped && dt > 0.f) {
        // At speed 4 and dt 0.1 the step is 0.4, but with 1.2 left and a stopping distance of 1 it
        // is cut to 0.2. Inside the stopping distance the budget is negative and the loop is
        // skipped.
        float budget = std::min(_speed * dt, RemainingDistance() - _stoppingDistance);
        Vector3 target = start;
        while (budget > 0.f && _nextCorner < _corners.size()) {
            const Vector3 corner = _corners[_nextCorner];
            const float toCorner = Vector3::Distance(target, corner);
            if (toCorner <= budget) {
                target = corner;
                budget -= toCorner;
                // The index stays on the last corner, so RemainingDistance keeps measuring to the
                // destination.
                if (_nextCorner + 1 == _corners.size()) {
                    break;  // at the destination
                }
                ++_nextCorner;
            } else {
                // With 0.3 left and the corner 0.6 away, the target goes half of the way.
                target = target + (corner - target) * (budget / toCorner);
                budget = 0.f;
            }
        }
        Vector3 moved = start;
        // Moves in one straight line to the target, even when the loop passed a corner; the
        // surface keeps the result on walkable ground.
        const uint64_t polygon = surface.MoveAlongSurface(_polygon, start, target, moved);
        if (polygon != 0) {
            _polygon = polygon;
            transform.SetPosition(moved);
            _velocity = (moved - start) / dt;
        }
    }

    Separate(dt);

    const Vector3 flat{_velocity.x, 0.f, _velocity.z};
    // Separation does not change _velocity, so being pushed aside never turns the agent.
    if (_updateRotation && flat.SqrMagnitude() > 1e-8f) {
        const Quaternion goal = Quaternion::LookRotation(flat);
        transform.SetRotation(Quaternion::RotateTowards(transform.Rotation(), goal, _angularSpeed * dt));
    }
}

// Relies on Update having passed EnsureOnSurface, so the surface and polygon exist.
void NavMeshAgent::Separate(float dt) {
    if (_system == nullptr || dt <= 0.f) {
        return;
    }
    const NavMesh* surface = _system->Surface();
    Transform& transform = GetTransform();
    for (NavMeshAgent* other : _system->Agents()) {
        // Agents with a larger priority number are ignored: they are the ones that give way.
        if (other == this || other->_priority > _priority || !other->IsOnNavMesh()) {
            continue;
        }
        const Vector3 me = transform.Position();
        const Vector3 them = other->GetTransform().Position();
        const float distance = FlatDistance(me, them);
        const float overlap = _radius + other->_radius - distance;
        if (overlap <= 0.f || std::fabs(me.y - them.y) > std::max(_height, other->_height)) {
            continue;
        }
        // Against a smaller number this agent takes the whole overlap. Equals take half each time:
        // radii of 0.5 at distance 0.8 overlap by 0.2, so it moves 0.1.
        const float share = other->_priority < _priority ? 1.f : 0.5f;
        // Two agents on one spot: part along x, the later-made one to the right.
        Vector3 away = distance > 1e-5f ? Vector3{me.x - them.x, 0.f, me.z - them.z} / distance
                                        : Vector3{InstanceId() > other->InstanceId() ? 1.f : -1.f, 0.f, 0.f};
        Vector3 moved = me;
        const uint64_t polygon =
            surface->MoveAlongSurface(_polygon, me, me + away * (overlap * share), moved);
        if (polygon != 0) {
            _polygon = polygon;
            transform.SetPosition(moved);
        }
    }
}

}  // namespace engine
