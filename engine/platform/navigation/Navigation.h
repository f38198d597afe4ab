#pragma once
// Navigation: the current engine's walkable surface (one at a time, set by whoever builds the
// level) and the agents moving on it. The static facade answers "nothing found" while there is no
// surface.
#include "engine/core/Engine.h"
#include "engine/platform/navigation/NavMesh.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;

class NavigationSystem final : public IEngineService {
public:
    explicit NavigationSystem(Engine&) {}

    void SetSurface(std::shared_ptr<const NavMesh> surface);
    const NavMesh* Surface() const { return _surface.get(); }
    // Moves on with every SetSurface, so agents know to find their footing again.
    uint32_t SurfaceVersion() const { return _version; }

    const std::vector<NavMeshAgent*>& Agents() const { return _agents; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent) { _agents.push_back(agent); }
    void Unregister(NavMeshAgent* agent);

    std::shared_ptr<const NavMesh> _surface;
    std::vector<NavMeshAgent*> _agents;
    uint32_t _version = 0;
};

class Navigation {
public:
    static NavigationSystem& System() { return Engine::Current().Service<NavigationSystem>(); }

    static void SetSurface(std::shared_ptr<const NavMesh> surface) {
        System().SetSurface(std::move(surface));
    }
    static bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
    static bool RandomPointInRadius(Vector3 center, float radius, IRandom& random, Vector3& out);
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
};

}  // namespace engine
