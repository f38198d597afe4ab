/*
 * Holds the current surface and the agents on it, and answers point and path queries by passing
 * them to that surface; without one, each query returns false and still fills its output.
 */
#include "engine/platform/navigation/Navigation.h"

#include <algorithm>
#include <limits>

namespace engine {

void NavigationSystem::SetSurface(std::shared_ptr<const NavMesh> surface) {
    // Gives up this system's share of the old mesh; pointers taken earlier from Surface() may
    // dangle.
    _surface = std::move(surface);
    ++_version;
}

void NavigationSystem::Unregister(NavMeshAgent* agent) {
    _agents.erase(std::remove(_agents.begin(), _agents.end(), agent), _agents.end());
}

bool Navigation::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    if (const NavMesh* surface = System().Surface()) {
        return surface->SamplePosition(point, maxDistance, hit);
    }
    hit = NavMeshHit{point, std::numeric_limits<float>::infinity(), false};
    return false;
}

bool Navigation::RandomPointInRadius(Vector3 center, float radius, IRandom& random, Vector3& out) {
    if (const NavMesh* surface = System().Surface()) {
        return surface->RandomPointInRadius(center, radius, random, out);
    }
    out = center;
    return false;
}

bool Navigation::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    if (const NavMesh* surface = System().Surface()) {
        return surface->CalculatePath(from, to, corners);
    }
    // Corners from an earlier call must not pass for a path.
    corners.clear();
    return false;
}

}  // namespace engine
