#pragma once
// NavMesh: the walkable surface of a level, built once from triangle geometry (Recast) and queried
// for nearest positions, random points and paths (Detour). Recast stays behind this header.
//
// Building: faces flatter than agentMaxSlope are walkable whichever way they wind; the surface keeps
// agentRadius away from every edge and under agentHeight of clearance. Obstacles are volumes (boxes,
// optionally turned about y) whose footprint, grown by agentRadius, is cut out of the surface from
// just below their base to just above their top. Mark solid objects as obstacles: Recast sees a closed mesh
// as a hollow shell, and without the volume its inside floor and its top would be walkable islands.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class IRandom;

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.0f;        // 0: a third of the agent radius
    float cellHeight = 0.2f;
};

struct NavObstacle {
    Vector3 center;
    Vector3 size = Vector3::One();  // full extents
    float yawDegrees = 0.0f;        // turn about y (z toward x)
};

struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<NavObstacle> obstacles;

    // A flat rectangle of size.x by size.y (along x and z) centred on `center`.
    void AddPlane(Vector3 center, Vector2 size);
    void AddObstacle(NavObstacle obstacle) { obstacles.push_back(obstacle); }
};

struct NavMeshHit {
    Vector3 position;       // the point on the surface; the query point when nothing was found
    float distance = 0.0f;  // from the query point; infinity when nothing was found
    bool hit = false;
};

class NavMesh {
public:
    // Null with `error` saying what was wrong (no triangles, bad indices, nothing walkable, ...).
    static std::shared_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& Settings() const { return _settings; }
    int PolygonCount() const { return _polygonCount; }

    // The nearest point of the surface within maxDistance of `point` (a sphere).
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;
    // A point of the surface reachable from near `center` and within `radius` of it, chosen with
    // `random`. False (out = center) when there is no surface near the centre.
    bool RandomPointInRadius(Vector3 center, float radius, IRandom& random, Vector3& out) const;
    // The corners of the shortest path, both ends included. False (corners empty) when either end
    // is off the surface; a partial path to the nearest reachable point counts as found.
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

    // For agents: the polygon under a position (0 when none within `halfExtents`), and a move along
    // the surface from there that slides along walls. Returns the new polygon (0 on failure).
    uint64_t FindPolygon(Vector3 position, Vector3 halfExtents, Vector3& onSurface) const;
    uint64_t MoveAlongSurface(uint64_t polygon, Vector3 from, Vector3 to, Vector3& result) const;

private:
    NavMesh() = default;

    NavBuildSettings _settings;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    int _polygonCount = 0;
};

}  // namespace engine
