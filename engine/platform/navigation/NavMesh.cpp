/*
 * Turns level triangles into a walkable polygon mesh with Recast, then answers position, random
 * point, path and movement queries on it with Detour. Build runs the Recast stages in a fixed
 * order, each reading the previous one's output, and packs the result into a single Detour tile.
 * Queries first snap their points to the nearest polygon and go on from there; a polygon reference
 * of 0 means none. The const queries share one dtNavMeshQuery, which holds search state, so a mesh
 * must serve one thread at a time.
 */
#include "engine/platform/navigation/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Build sets this bit on walkable polygons and WalkFilter asks for it; a polygon with no flags is
// invisible to the queries.
constexpr unsigned short kWalkFlag = 1;
// Size of the search node pool. When a path search runs out of nodes, Detour returns the best
// partial path it has.
constexpr int kMaxQueryNodes = 2048;
// Bounds both the polygons in a path and the corners of its straightened form.
constexpr int kMaxPathPolygons = 256;

// Recast objects are C-style; these free them on every path out of Build.
struct RecastBuild {
    // Each pointer stays null until its stage allocates it. The rcFree functions accept null, so
    // an early return frees just what was made.
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

// Detour takes its random source as a plain function pointer without user data, so
// RandomPointInRadius passes the generator through this variable for the length of its calls.
// Being per thread, it keeps callers on different threads apart.
thread_local IRandom* t_random = nullptr;
float RandomForDetour() {
    // Detour picks with frand() * area <= polyArea and takes s, t in 0..1: keep it below 1.
    return std::min(t_random->Value(), 0.99999994f);
}

// One filter shared by the queries, built on first use, so that they agree on what is walkable.
const dtQueryFilter& WalkFilter() {
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setIncludeFlags(kWalkFlag);
        f.setExcludeFlags(0);
        return f;
    }();
    return filter;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Indices start at the current vertex count, so planes can be added after other geometry: a second
// plane gets vertices 4 to 7 and triangles 4, 5, 6 and 4, 6, 7. With positive sizes the winding
// makes the normals point up.
void NavGeometry::AddPlane(Vector3 center, Vector2 size) {
    const int base = static_cast<int>(vertices.size());
    const float hx = size.x * 0.5f;
    const float hz = size.y * 0.5f;
    vertices.push_back({center.x - hx, center.y, center.z - hz});
    vertices.push_back({center.x - hx, center.y, center.z + hz});
    vertices.push_back({center.x + hx, center.y, center.z + hz});
    vertices.push_back({center.x + hx, center.y, center.z - hz});
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The query points into the mesh, so it goes first. Both free functions accept null, which lets
// Build drop a half-made NavMesh.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// Every failure returns null with the reason in error. The settings are copied because a cell size
// of 0 is replaced below, and Settings() then reports the value really used.
std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& input,
                                        std::string& error) {
    NavBuildSettings settings = input;
    // The comparisons are written as negated passes so that NaN, which fails every comparison, is
    // rejected too.
    if (!(settings.agentRadius >= 0.f) || !(settings.agentHeight > 0.f) || !(settings.agentMaxClimb >= 0.f) ||
        !(settings.cellHeight > 0.f) || !(settings.cellSize >= 0.f)) {
        error = "agent radius, climb and cell size must be >= 0, agent height and cell height > 0";
        return nullptr;
    }
    // A radius of 0.5 gives cells of about 0.167; an agent without a radius falls back to 0.1,
    // since the cell size is a divisor below.
    if (settings.cellSize == 0.f) {
        settings.cellSize = settings.agentRadius > 0.f ? settings.agentRadius / 3.f : 0.1f;
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // The division drops a remainder, so four indices would count as one triangle; the modulo test
    // catches that.
    if (triangleCount == 0 || geometry.triangles.size() % 3 != 0) {
        error = "the geometry needs triangles (three indices each); it has " +
                std::to_string(geometry.triangles.size()) + " indices";
        return nullptr;
    }
    for (size_t i = 0; i < geometry.triangles.size(); ++i) {
        // Checked up front because the slope loop and Recast index the vertices without a bounds
        // test.
        const int index = geometry.triangles[i];
        if (index < 0 || index >= vertexCount) {
            error = "triangle index " + std::to_string(i) + " is " + std::to_string(index) + ", outside 0.." +
                    std::to_string(vertexCount - 1);
            return nullptr;
        }
    }
    for (const Vector3& v : geometry.vertices) {
        if (!Finite(v)) {
            error = "a vertex is not finite";
            return nullptr;
        }
    }

    // Recast reads positions as one packed x, y, z float array.
    std::vector<float> verts(geometry.vertices.size() * 3);
    for (size_t i = 0; i < geometry.vertices.size(); ++i) {
        verts[i * 3 + 0] = geometry.vertices[i].x;
        verts[i * 3 + 1] = geometry.vertices[i].y;
        verts[i * 3 + 2] = geometry.vertices[i].z;
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast wants whole cells, and the rounding goes against the agent: height and radius up,
    // climb down. The default settings give 10 cells of height, 2 of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // The limit is 12 world units turned into cells, 72 at the default cell size.
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas are in cells: isolated regions under 64 cells are dropped, and those under 400
    // are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon, so a larger value would make
    // dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast cannot rasterise into a grid with no cells (it crashes): a wall alone spans no area.
    if (cfg.width < 1 || cfg.height < 1) {
        error = "no walkable surface (the geometry has no extent along x or z)";
        return nullptr;
    }
    // The product is taken in 64 bits because two large int sides could overflow. A grid of 4000 x
    // 4000 cells is exactly at the limit and still passes.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000) {
        error = "the geometry is too large for cell size " + std::to_string(cfg.cs) + " (" +
                std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells)";
        return nullptr;
    }

    // False turns off Recast's logging and timers.
    rcContext context(false);
    RecastBuild build;
    build.heightfield = rcAllocHeightfield();
    if (!rcCreateHeightfield(&context, *build.heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        error = "cannot allocate the height field";
        return nullptr;
    }

    // Walkable by slope alone: level geometry comes from several builders and its winding is not
    // something the surface should depend on.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    // The y of a unit normal is the cosine of the face's tilt. At a 45 degree limit the threshold
    // is about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does not.
    const float minNormalY = std::cos(settings.agentMaxSlope * 3.14159265f / 180.f);
    for (int t = 0; t < triangleCount; ++t) {
        const Vector3& a = geometry.vertices[geometry.triangles[t * 3]];
        const Vector3& b = geometry.vertices[geometry.triangles[t * 3 + 1]];
        const Vector3& c = geometry.vertices[geometry.triangles[t * 3 + 2]];
        const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        if (std::fabs(normal.y) >= minNormalY) {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    // Steep triangles are rasterised as well, with the null area, because walls and ceilings must
    // still take up space and limit clearance.
    if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *build.heightfield, cfg.walkableClimb)) {
        error = "cannot rasterise the triangles";
        return nullptr;
    }
    // This filter comes first because it can turn spans walkable again, such as a kerb within
    // climbing reach; the ledge and clearance filters then judge those spans too.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *build.heightfield);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *build.heightfield);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *build.heightfield);

    // The compact field describes the open space above the solid spans. Erosion, obstacle marking
    // and region building all work on it.
    build.compact = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *build.heightfield,
                                   *build.compact)) {
        error = "cannot build the compact height field";
        return nullptr;
    }
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *build.compact)) {
        error = "cannot erode the walkable area";
        return nullptr;
    }
    // After erosion, so the agent radius has to be added here: erosion only shrinks the surface
    // from its borders and would never reach a hole cut later.
    for (const NavObstacle& obstacle : geometry.obstacles) {
        // Absolute values let a negative size act like a positive one. A box 2 wide with an agent
        // radius of 0.5 cuts 1.5 to each side of its centre.
        const float hx = std::fabs(obstacle.size.x) * 0.5f + settings.agentRadius;
        const float hz = std::fabs(obstacle.size.z) * 0.5f + settings.agentRadius;
        const float yaw = obstacle.yawDegrees * 3.14159265f / 180.f;
        const float c = std::cos(yaw);
        const float s = std::sin(yaw);
        const float corners[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
        float polygon[12];
        for (int i = 0; i < 4; ++i) {
            const float lx = corners[i][0];
            const float lz = corners[i][1];
            // Rotates the corner about y, then moves it to the obstacle. At 90 degrees the local
            // point (0, 1) lands one unit along +x, which is the z toward x turn.
            polygon[i * 3 + 0] = obstacle.center.x + lx * c + lz * s;
            polygon[i * 3 + 1] = obstacle.center.y;
            polygon[i * 3 + 2] = obstacle.center.z - lx * s + lz * c;
        }
        const float halfHeight = std::fabs(obstacle.size.y) * 0.5f;
        // A box of height 2 centred at y = 1, with climb 0.4 and cell height 0.2, is cut from -0.4
        // up to 2.8.
        const float bottom = obstacle.center.y - halfHeight - settings.agentMaxClimb;
        // Rasterising rounds the top up by up to a cell, and anything within climbing reach above it
        // is the obstacle's own top.
        const float top = obstacle.center.y + halfHeight + settings.agentMaxClimb + 2.f * cfg.ch;
        rcMarkConvexPolyArea(&context, polygon, 4, bottom, top, RC_NULL_AREA, *build.compact);
    }

    // The regions grow from the distance field, so that has to be built first.
    if (!rcBuildDistanceField(&context, *build.compact) ||
        !rcBuildRegions(&context, *build.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot build the regions";
        return nullptr;
    }
    build.contours = rcAllocContourSet();
    if (!rcBuildContours(&context, *build.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *build.contours)) {
        error = "cannot build the contours";
        return nullptr;
    }
    build.polyMesh = rcAllocPolyMesh();
    if (!rcBuildPolyMesh(&context, *build.contours, cfg.maxVertsPerPoly, *build.polyMesh)) {
        error = "cannot build the polygon mesh";
        return nullptr;
    }
    // The detail mesh adds height samples to the flat polygons, so positions can follow slopes and
    // bumps.
    build.detail = rcAllocPolyMeshDetail();
    if (!rcBuildPolyMeshDetail(&context, *build.polyMesh, *build.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *build.detail)) {
        error = "cannot build the detail mesh";
        return nullptr;
    }
    // The stages can all succeed and still leave nothing, for example when every face is too
    // steep. Testing here gives a more useful message than the failure of dtCreateNavMeshData
    // would.
    if (build.polyMesh->npolys == 0) {
        error = "no walkable surface (check the slope, the agent size and the obstacles)";
        return nullptr;
    }
    // Recast leaves the flags at 0 for the caller to fill in. Without this loop WalkFilter would
    // reject every polygon and all queries would come back empty.
    for (int i = 0; i < build.polyMesh->npolys; ++i) {
        build.polyMesh->flags[i] = build.polyMesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = build.polyMesh->verts;
    params.vertCount = build.polyMesh->nverts;
    params.polys = build.polyMesh->polys;
    params.polyAreas = build.polyMesh->areas;
    params.polyFlags = build.polyMesh->flags;
    params.polyCount = build.polyMesh->npolys;
    params.nvp = build.polyMesh->nvp;
    params.detailMeshes = build.detail->meshes;
    params.detailVerts = build.detail->verts;
    params.detailVertsCount = build.detail->nverts;
    params.detailTris = build.detail->tris;
    params.detailTriCount = build.detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, build.polyMesh->bmin);
    rcVcopy(params.bmax, build.polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets nearest-polygon searches skip most of a tile.
    params.buildBvTree = true;

    // Detour packs everything into a new block of its own, so the Recast objects can be freed when
    // Build returns.
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "cannot create the navigation data (too many vertices for one tile?)";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->_settings = settings;
    mesh->_polygonCount = build.polyMesh->npolys;
    mesh->_mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the block to the mesh once init succeeds. On failure it still
    // belongs to this function, so it is freed here.
    if (mesh->_mesh == nullptr || dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "cannot initialise the navigation mesh";
        return nullptr;
    }
    mesh->_query = dtAllocNavMeshQuery();
    // The query keeps a pointer to the mesh. If this fails, the destructor frees both, and the
    // tile data with them.
    if (mesh->_query == nullptr || dtStatusFailed(mesh->_query->init(mesh->_mesh, kMaxQueryNodes))) {
        error = "cannot initialise the navigation query";
        return nullptr;
    }
    return mesh;
}

// The hit starts out as a miss, so every early return leaves it valid. Detour gets the address of
// x and reads three floats, so Vector3 must keep x, y and z adjacent.
bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{point, std::numeric_limits<float>::infinity(), false};
    if (!Finite(point) || !(maxDistance >= 0.f)) {
        return false;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Success with a zero ref means nothing was found: the ref is the answer, not the status.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, extents, &WalkFilter(), &ref, nearest)) ||
        ref == 0) {
        return false;
    }
    const Vector3 position{nearest[0], nearest[1], nearest[2]};
    // With maxDistance 1, a nearest point offset by 0.8 in both x and z is inside the box but 1.13
    // away, so it is refused.
    const float distance = Vector3::Distance(point, position);
    // The search box is wider than the sphere; its corners do not count.
    if (distance > maxDistance) {
        return false;
    }
    hit = NavMeshHit{position, distance, true};
    return true;
}

// Snaps the centre to the surface, then draws points reachable from that polygon. Only a centre
// with no surface near it, or bad input, gives false.
bool NavMesh::RandomPointInRadius(Vector3 center, float radius, IRandom& random, Vector3& out) const {
    out = center;
    if (!Finite(center) || !(radius >= 0.f)) {
        return false;
    }
    // The vertical reach is at least the agent's height, so a small radius still finds the floor:
    // radius 0.5 and height 2 search 2 up and down.
    const float extents[3] = {radius, std::max(radius, _settings.agentHeight), radius};
    dtPolyRef start = 0;
    float nearest[3];
    if (dtStatusFailed(_query->findNearestPoly(&center.x, extents, &WalkFilter(), &start, nearest)) ||
        start == 0) {
        return false;
    }
    // Detour chooses among polygons that touch the circle, so a point can fall just outside it.
    t_random = &random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusFailed(_query->findRandomPointAroundCircle(start, nearest, radius, &WalkFilter(),
                                                               RandomForDetour, &ref, point))) {
            // Leaves by break rather than return, so that t_random is cleared below.
            break;
        }
        const Vector3 candidate{point[0], point[1], point[2]};
        // Measured flat in x and z, and from the centre asked for, not the snapped one.
        const float dx = candidate.x - center.x;
        const float dz = candidate.z - center.z;
        if (dx * dx + dz * dz <= radius * radius) {
            out = candidate;
            t_random = nullptr;
            return true;
        }
    }
    t_random = nullptr;
    // After 16 misses or a Detour failure the snapped centre is the answer, and it still counts as
    // success.
    out = Vector3{nearest[0], nearest[1], nearest[2]};
    return true;
}

// Works in three steps: snap both ends, find the chain of polygons between them, then pull that
// chain tight into corners. The list is cleared first, so a false return leaves it empty.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const float extents[3] = {2.f, 4.f, 2.f};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    if (!Finite(from) || !Finite(to) ||
        dtStatusFailed(_query->findNearestPoly(&from.x, extents, &WalkFilter(), &startRef, start)) ||
        startRef == 0 ||
        dtStatusFailed(_query->findNearestPoly(&to.x, extents, &WalkFilter(), &endRef, end)) || endRef == 0) {
        return false;
    }
    dtPolyRef path[kMaxPathPolygons];
    int pathCount = 0;
    if (dtStatusFailed(_query->findPath(startRef, endRef, start, end, &WalkFilter(), path, &pathCount,
                                        kMaxPathPolygons)) ||
        pathCount == 0) {
        return false;
    }
    // A partial path ends at the polygon nearest to the goal: aim for the closest point of it.
    if (path[pathCount - 1] != endRef) {
        // Overwrites end in place, so the straightened path below finishes inside the last polygon
        // reached.
        _query->closestPointOnPoly(path[pathCount - 1], end, end, nullptr);
    }
    float straight[kMaxPathPolygons * 3];
    int straightCount = 0;
    // The corners include the start as the first. The two null arguments are optional per-corner
    // flags and polygons, which are not needed here.
    if (dtStatusFailed(_query->findStraightPath(start, end, path, pathCount, straight, nullptr, nullptr,
                                                &straightCount, kMaxPathPolygons))) {
        return false;
    }
    corners.reserve(static_cast<size_t>(straightCount));
    for (int i = 0; i < straightCount; ++i) {
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    }
    return !corners.empty();
}

// On failure onSurface is left untouched. The reference is widened to 64 bits so callers need no
// Detour types, and it means something only to the mesh that returned it.
uint64_t NavMesh::FindPolygon(Vector3 position, Vector3 halfExtents, Vector3& onSurface) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Finite(position) ||
        dtStatusFailed(_query->findNearestPoly(&position.x, &halfExtents.x, &WalkFilter(), &ref, nearest)) ||
        ref == 0) {
        return 0;
    }
    onSurface = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

uint64_t NavMesh::MoveAlongSurface(uint64_t polygon, Vector3 from, Vector3 to, Vector3& result) const {
    // A reference from another surface may no longer name a polygon, so it is checked before
    // Detour uses it.
    if (polygon == 0 || !_mesh->isValidPolyRef(static_cast<dtPolyRef>(polygon))) {
        return 0;
    }
    dtPolyRef visited[16];
    int visitedCount = 0;
    float moved[3];
    if (dtStatusFailed(_query->moveAlongSurface(static_cast<dtPolyRef>(polygon), &from.x, &to.x,
                                                &WalkFilter(), moved, visited, &visitedCount, 16)) ||
        visitedCount == 0) {
        return 0;
    }
    // Detour lists the polygons in the order crossed, so the last one holds the end position.
    const dtPolyRef ref = visited[visitedCount - 1];
    // moveAlongSurface does not project y onto the surface. The height is read from the detail
    // mesh, and if that fails the y from the move stays.
    float height = moved[1];
    if (dtStatusSucceed(_query->getPolyHeight(ref, moved, &height))) {
        moved[1] = height;
    }
    result = {moved[0], moved[1], moved[2]};
    return ref;
}

}  // namespace engine
