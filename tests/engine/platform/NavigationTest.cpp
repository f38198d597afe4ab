// A 100 x 100 m ground with one solid 10 x 4 x 10 m block in the middle, the shape of a level floor
// with a building on it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/platform/navigation/NavMeshAgent.h"
#include "engine/platform/navigation/Navigation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Agent radius used for the test meshes; expected positions beside walls and edges are offset by
// it.
constexpr float kRadius = 0.5f;

// The block is also given as geometry (a closed box), as a level would give it: its inside and its
// top must not become walkable islands.
void AddClosedBox(NavGeometry& g, Vector3 center, Vector3 size) {
    // Triangle indices are relative to this box, so they are shifted past the vertices the
    // geometry already has.
    const int base = static_cast<int>(g.vertices.size());
    const Vector3 h = size * 0.5f;
    // The bits of i choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 = 1 + 4 is
    // at high x, low y and high z.
    for (int i = 0; i < 8; ++i) {
        g.vertices.push_back({center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                              center.z + ((i & 4) ? h.z : -h.z)});
    }
    // Two triangles per side, in the order low z, high z, bottom, top, low x, high x. The numbers
    // are the corner indices from the loop above.
    const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                              {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : faces) {
        g.triangles.insert(g.triangles.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

// Builds the ground, which spans -50 to 50 in x and z, and the block, which spans -5 to 5 and is 4
// high. With markObstacle false the block is there only as triangles. A failed build is reported
// here and returns null, so callers check before using the mesh.
std::shared_ptr<NavMesh> BuildLevel(bool markObstacle = true) {
    NavGeometry geometry;
    geometry.AddPlane({0, 0, 0}, {100, 100});
    AddClosedBox(geometry, {0, 2, 0}, {10, 4, 10});
    if (markObstacle) {
        geometry.AddObstacle({{0, 2, 0}, {10, 4, 10}});
    }
    NavBuildSettings settings;
    settings.agentRadius = kRadius;
    // Walkable edges follow this grid, so the tests compare them with a tolerance of 0.3, a little
    // over one cell.
    settings.cellSize = 0.25f;
    std::string error;
    auto mesh = NavMesh::Build(geometry, settings, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

class NavLevel : public ::testing::Test {
protected:
    // The mesh is built once per suite, not per test, and derived fixtures inherit this. The tests
    // share it, so they must only read it.
    static void SetUpTestSuite() { level = BuildLevel(); }
    static void TearDownTestSuite() { level.reset(); }
    static inline std::shared_ptr<NavMesh> level;
};

struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found
    // Allowed error in x and z when a point is found; the height has its own fixed limit in the
    // test.
    float tolerance;
};

class SamplePosition : public NavLevel, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePosition, FindsTheNearestWalkablePoint) {
    ASSERT_NE(level, nullptr);
    const SampleCase c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(level->SamplePosition(c.point, c.maxDistance, hit), c.found);
    // The hit flag must agree with the return value. A miss also sets the distance to infinity, so
    // the result can be told apart without the return value.
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
        EXPECT_NEAR(hit.position.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.expected.z, c.tolerance);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
    } else {
        EXPECT_TRUE(std::isinf(hit.distance));
    }
}

// A point counts only if it lies within maxDistance. From 4.1 above the ground, the search of 2
// cannot reach down to it, so the block's top would be the only candidate. From {4, 0.5, 0} the
// nearest free point is at x = 5.5, about 1.58 away and within 3.
INSTANTIATE_TEST_SUITE_P(
    Table, SamplePosition,
    ::testing::Values(
        SampleCase{"OnTheGround", {20, 1, 20}, 2, true, {20, 0, 20}, 0.05f},
        // Inside the block: pushed out past its face at x = 5 by the agent radius.
        SampleCase{"InsideTheBlockIsPushedOut", {4, 0.5f, 0}, 3, true, {5 + kRadius, 0, 0}, 0.3f},
        SampleCase{"OnTopOfTheBlockIsNotWalkable", {0, 4.1f, 0}, 2, false, {}, 0},
        SampleCase{"NearTheOuterEdgeStopsShortOfIt", {49.9f, 0, 0}, 3, true, {50 - kRadius, 0, 0}, 0.3f},
        SampleCase{"OffTheMesh", {80, 0, 0}, 5, false, {}, 0},
        SampleCase{"HighAboveTheGround", {20, 10, 20}, 5, false, {}, 0},
        // The search box's corner reaches the ground, the sphere does not.
        SampleCase{"OutsideTheSphere", {52.5f, 0, 0}, 3.2f, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, UnmarkedClosedBoxLeavesIslandsOnTop) {
    // The reason obstacles are volumes: the shell alone makes its top walkable.
    auto hollow = BuildLevel(false);
    ASSERT_NE(hollow, nullptr);
    NavMeshHit hit;
    // The same query as OnTopOfTheBlockIsNotWalkable, which finds nothing once the obstacle is
    // marked.
    EXPECT_TRUE(hollow->SamplePosition({0, 4.1f, 0}, 2, hit));
}

TEST(NavMeshBuild, VolumeObstaclesCutTheirFootprintGrownByTheRadius) {
    // Volumes without geometry (nothing for erosion to work on): the growth alone keeps agents clear.
    NavGeometry geometry;
    geometry.AddPlane({0, 0, 0}, {60, 60});
    geometry.AddObstacle({{-15, 1, 0}, {4, 2, 4}});
    geometry.AddObstacle({{15, 1, 0}, {8, 2, 8}, 45.f});
    NavBuildSettings settings;
    settings.agentRadius = kRadius;
    settings.cellSize = 0.25f;
    std::string error;
    auto mesh = NavMesh::Build(geometry, settings, error);
    ASSERT_NE(mesh, nullptr) << error;

    NavMeshHit hit;
    // The box reaches from -17 to -13 and the radius grows it to -12.5. The query at -13.5 is
    // inside, so the nearest walkable point is at -15 + 2 + 0.5 = -12.5.
    ASSERT_TRUE(mesh->SamplePosition({-15 + 1.5f, 0, 0}, 3, hit));
    EXPECT_NEAR(hit.position.x, -15 + 2 + kRadius, 0.3f);

    // Turned 45 degrees, the grown square (half side 4.5) is a diamond reaching 6.36 along x: a
    // point at 5.5 is a metre outside the unturned square but inside the diamond.
    EXPECT_FALSE(mesh->SamplePosition({15 + 5.5f, 0, 0}, 0.3f, hit));
    // At 5.5 the diamond's edge is (6.36 - 5.5) / 1.414 = 0.61 away, beyond the 0.3 searched. At
    // 7.5 the point is past the tip by more than a metre, so it is found.
    EXPECT_TRUE(mesh->SamplePosition({15 + 7.5f, 0, 0}, 0.3f, hit));
}

TEST_F(NavLevel, PathGoesAroundTheBlock) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(level->CalculatePath({-10, 0, 0}, {10, 0, 0}, corners));
    // The straight line crosses the block, so the path needs at least one bend between its start
    // and end.
    ASSERT_GE(corners.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
        EXPECT_FALSE(std::fabs(corners[i].x) < 5.f && std::fabs(corners[i].z) < 5.f)
            << "corner inside the block";
    }
    // The straight distance is 20. Round the grown corners at 5.5 it is about 7.1 + 11 + 7.1 =
    // 25.2, so the limits rule out both a path through the block and a long detour.
    EXPECT_GT(length, 21.f);
    EXPECT_LT(length, 30.f);
}

TEST_F(NavLevel, RandomPointsStayOnTheSurfaceAndInTheRadius) {
    // A fixed seed gives the same points on every run.
    Random random(7);
    for (int i = 0; i < 50; ++i) {
        Vector3 p;
        // The circle reaches from x = 2 to 14 and so overlaps the block, which makes the checks
        // below meaningful.
        ASSERT_TRUE(level->RandomPointInRadius({8, 0, 0}, 6.f, random, p));
        EXPECT_LE(std::hypot(p.x - 8.f, p.z), 6.f + 1e-3f);
        NavMeshHit hit;
        EXPECT_TRUE(level->SamplePosition(p, 0.1f, hit)) << p.x << "," << p.z;
        EXPECT_FALSE(std::fabs(p.x) < 5.f && std::fabs(p.z) < 5.f) << "point in the block";
    }
    Vector3 out;
    // With no mesh in reach the call returns false and leaves the centre in the output.
    EXPECT_FALSE(level->RandomPointInRadius({80, 0, 0}, 3.f, random, out));
    EXPECT_EQ(out, Vector3(80, 0, 0));
}

TEST(NavMeshBuild, BadGeometryIsRefusedWithAReason) {
    NavBuildSettings settings;
    std::string error;
    NavGeometry empty;
    EXPECT_EQ(NavMesh::Build(empty, settings, error), nullptr);
    EXPECT_NE(error.find("triangles"), std::string::npos) << error;

    NavGeometry badIndex;
    badIndex.AddPlane({0, 0, 0}, {10, 10});
    // No vertex has this index. The refusal must name it, so that bad level data can be traced.
    badIndex.triangles.back() = 99;
    EXPECT_EQ(NavMesh::Build(badIndex, settings, error), nullptr);
    EXPECT_NE(error.find("99"), std::string::npos) << error;

    NavGeometry wall;  // a vertical face only: nothing to walk on
    wall.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    wall.triangles = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(NavMesh::Build(wall, settings, error), nullptr);
    EXPECT_NE(error.find("no walkable surface"), std::string::npos) << error;
}

class NavAgents : public NavLevel {
protected:
    // The fixture's Engine already exists when SetUp runs, and the surface has to be set before
    // any agent can warp onto it.
    void SetUp() override { Navigation::SetSurface(level); }
    // Makes an agent and places it with Warp, which fails the test if the spot is not on the mesh.
    // A lower priority number means a more important agent.
    NavMeshAgent& Agent(Vector3 at, int priority) {
        auto& agent = GameObject::Create("agent").AddComponent<NavMeshAgent>();
        agent.SetAvoidancePriority(priority);
        EXPECT_TRUE(agent.Warp(at));
        return agent;
    }
    Engine engine;
};

TEST_F(NavAgents, AgentWalksAroundTheBlockToItsDestination) {
    auto& agent = Agent({-10, 0, 0}, 50);
    agent.SetSpeed(5.f);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    const float remaining = agent.RemainingDistance();
    // Longer than the straight 20, because the distance is measured along the path round the
    // block.
    EXPECT_GT(remaining, 20.f);

    engine.Frame(0.1f);
    // The agent has full speed in its first frame: 5 * 0.1 = 0.5 of the path is covered.
    EXPECT_NEAR(agent.Velocity().Magnitude(), 5.f, 1e-3f);
    EXPECT_NEAR(agent.RemainingDistance(), remaining - 0.5f, 1e-2f);
    // About 25 m at 0.5 per frame takes some 51 frames; the limit of 200 ends the loop if the
    // agent never arrives.
    for (int i = 0; i < 200 && agent.RemainingDistance() > 0.f; ++i) {
        engine.Frame(0.1f);
        const Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(std::fabs(p.x) < 5.f && std::fabs(p.z) < 5.f) << "walked into the block";
    }
    const Vector3 end = agent.GetTransform().Position();
    EXPECT_NEAR(end.x, 10.f, 0.05f);
    EXPECT_NEAR(end.z, 0.f, 0.05f);
    // The velocity is checked one frame after arrival, since the last step of the walk still had
    // movement.
    engine.Frame(0.1f);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

TEST_F(NavAgents, StoppingDistanceEndsTheWalkEarly) {
    auto& agent = Agent({10, 0, 20}, 50);
    agent.SetStoppingDistance(2.f);
    ASSERT_TRUE(agent.SetDestination({20, 0, 20}));
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.1f);
    }
    // The walk to x = 20 ends 2 short of it, at 18.
    EXPECT_NEAR(agent.GetTransform().Position().x, 18.f, 0.05f);
}

TEST_F(NavAgents, MoreImportantAgentStandsItsGround) {
    auto& important = Agent({20, 0, 20}, 10);
    auto& minor = Agent({20.3f, 0, 20}, 90);
    // The agents start 0.3 apart, and in one frame the less important one takes the whole
    // correction of 0.7.
    engine.Frame(0.1f);
    EXPECT_NEAR(important.GetTransform().Position().x, 20.f, 1e-3f);
    EXPECT_NEAR(minor.GetTransform().Position().x, 21.f, 1e-2f);  // a full radius sum apart
}

TEST_F(NavAgents, EqualAgentsShareTheWayOut) {
    auto& a = Agent({20, 0, 20}, 50);
    auto& b = Agent({20.4f, 0, 20}, 50);
    // With equal priority both give way, and the gap opens from 0.4 to 1 over several frames, so
    // the test allows 20.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.1f);
    }
    const float ax = a.GetTransform().Position().x;
    const float bx = b.GetTransform().Position().x;
    EXPECT_NEAR(bx - ax, 1.f, 0.02f);
    EXPECT_LT(ax, 20.f);  // both moved
    EXPECT_GT(bx, 20.4f);
}

TEST_F(NavAgents, PriorityIsClampedAndOffMeshPlacesAreRefused) {
    // Priorities are kept within 0 to 99, so 150 becomes 99 and -3 becomes 0.
    auto& agent = Agent({20, 0, 20}, 150);
    EXPECT_EQ(agent.AvoidancePriority(), 99);
    agent.SetAvoidancePriority(-3);
    EXPECT_EQ(agent.AvoidancePriority(), 0);
    EXPECT_FALSE(agent.Warp({80, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({80, 0, 0}));
    // The refused Warp has not taken the agent off the mesh.
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST(Navigation, NoSurfaceFindsNothing) {
    // No surface is set here; the test relies on a new Engine starting without one. Queries then
    // return false, and a frame with an agent in it must still run.
    Engine engine;
    NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 10.f, hit));
    auto& agent = GameObject::Create("agent").AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    engine.Frame(0.1f);
    EXPECT_FALSE(agent.IsOnNavMesh());
}

}  // namespace
}  // namespace engine
