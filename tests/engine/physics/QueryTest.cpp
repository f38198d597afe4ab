// Rays, sweeps and overlaps against one small world: which colliders, in which order, at which
// distances, with layer masks and with triggers included or left out.
#include "PhysicsTestUtil.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace physicstest;

namespace {

using QTI = QueryTriggerInteraction;
// Slack for distances and points, which come out of float arithmetic; a few normals on curved
// surfaces get the wider 1e-3.
constexpr float kTol = 1e-4f;
// Leaves out the ignore-raycast layer, so "hidden" stays unseen unless a case asks for its layer.
constexpr int kDefault = LayerMask::kDefaultRaycastLayers;
constexpr int kAll = LayerMask::kAllLayers;

// Along +z from the origin: a trigger coin, a wall, a gate behind it, a unit, and a box on the
// ignore-raycast layer; a sphere stands off to the side.
class QueryWorld : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the objects are created in a running
    // engine. No test here steps the engine, so the queries must work on colliders just as they
    // were placed.
    QueryWorld() {
        // Front faces lie at the centre minus the radius or half the depth, here 5 - 0.5 = 4.5.
        // The distances expected below build on these numbers.
        Sphere("coin", {0, 0, 5}, 0.5f, 13, true);                             // front at z 4.5
        Box("wall", {0, 0, 10}, {4, 4, 1}, 10);                                // front at z 9.5
        Box("gate", {0, 0, 15}, {2, 2, 0.5f}, 15);                             // front at z 14.75
        // Direction 1 stands the capsule across the ray, so its front is one radius before the
        // centre, 20 - 0.5. Lying along z, its height of 2 would bring the front nearer.
        Capsule("unit", {0, 0, 20}, 0.5f, 2.f, 1, 11);                         // front at z 19.5
        Box("hidden", {0, 0, 30}, {1, 1, 1}, LayerMask::kIgnoreRaycastLayer);  // front at z 29.5
        // Covers x from 4 to 6, so a ray on the z axis and a sweep of radius 0.5 along it both
        // pass by.
        Sphere("side", {5, 0, 10}, 1.f, 11);
    }

    Engine engine;
};

// Joins the collider names with single spaces in the order given, and yields "" for an empty list.
// Each hit must hold a collider, so cut a buffer down to its filled part first.
std::string Names(const std::vector<RaycastHit>& hits) {
    std::string s;
    for (const auto& h : hits) {
        s += (s.empty() ? "" : " ") + h.collider->Name();
    }
    return s;
}

void ExpectDistances(const std::vector<RaycastHit>& hits, const std::vector<float>& expected) {
    // A failed ASSERT leaves this helper, which keeps the loop from reading past the shorter list;
    // the calling test goes on. The names show which hit was extra or absent.
    ASSERT_EQ(hits.size(), expected.size()) << Names(hits);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], kTol) << hits[i].collider->Name();
    }
}

// ---- rays ------------------------------------------------------------------------------------

struct RayCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    Vector3 origin;
    // Need not have unit length.
    Vector3 direction;
    float maxDistance;
    int mask;
    QTI triggers;
    const char* nearest;  // "" for no hit
    // Measured in world units along the ray, not in multiples of the direction; not read when no
    // hit is expected.
    float distance;
};

// Pairs the shared world with one table row, so every row runs against a freshly built world.
class Rays : public QueryWorld, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, ReportTheNearestHit) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // Wrapping the name in a string compares text, where two char pointers would compare
    // addresses. The message reads the collider only after a hit, since a miss gives no reason to
    // expect one.
    ASSERT_EQ(found, std::string(c.nearest) != "") << (found ? hit.collider->Name() : "");
    if (found) {
        EXPECT_EQ(hit.collider->Name(), c.nearest);
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        // The distance is in world units, so the direction must have length 1 before it is scaled.
        // For direction (0, 0, 7) and distance 9.5 this gives z 9.5 instead of 66.5.
        const Vector3 dir = c.direction.Normalized();
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + dir * c.distance), 0.f, kTol);
        EXPECT_EQ(hit.transform, &hit.collider->GetTransform());
        // The overload without a hit result must agree with the one that fills it.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), true);
    }
}

// A ray that starts inside a solid does not report it: from z 10, within the wall, the first hit
// is the gate at 14.75 - 10 = 4.75. Backwards meets the unit's far side at z 20.5, so 25 - 20.5 =
// 4.5. CurvedSurfaceOffAxis passes the side sphere's centre by (0.3, 0.4), whose squared length is
// 0.25; with radius 1 the surface lies sqrt(1 - 0.25) before z 10. A zero direction or zero length
// is a plain miss.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{
            "TriggerFirst", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kDefault, QTI::UseGlobal, "coin", 4.5f},
        RayCase{
            "TriggersIgnored", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kDefault, QTI::Ignore, "wall", 9.5f},
        RayCase{"UnnormalisedDirection", {0, 0, 0}, {0, 0, 7}, 100.f, kDefault, QTI::Ignore, "wall", 9.5f},
        RayCase{"UnitLayerOnly", {0, 0, 0}, {0, 0, 1}, 100.f, 1 << 11, QTI::UseGlobal, "unit", 19.5f},
        RayCase{
            "InteractableLayerOnly", {0, 0, 0}, {0, 0, 1}, 100.f, 1 << 15, QTI::UseGlobal, "gate", 14.75f},
        RayCase{
            "DefaultMaskSkipsIgnoreRaycast", {0, 0, 25}, {0, 0, 1}, 100.f, kDefault, QTI::UseGlobal, "", 0},
        RayCase{"ExplicitIgnoreRaycastLayer",
                {0, 0, 25},
                {0, 0, 1},
                100.f,
                1 << 2,
                QTI::UseGlobal,
                "hidden",
                4.5f},
        RayCase{"ShortOfTheCoin", {0, 0, 0}, {0, 0, 1}, 4.4f, kDefault, QTI::UseGlobal, "", 0},
        RayCase{"StartsInsideTheWall", {0, 0, 10}, {0, 0, 1}, 100.f, kDefault, QTI::UseGlobal, "gate", 4.75f},
        RayCase{"Backwards", {0, 0, 25}, {0, 0, -1}, 100.f, kDefault, QTI::UseGlobal, "unit", 4.5f},
        RayCase{"CurvedSurfaceOffAxis",
                {5.3f, 0.4f, 0},
                {0, 0, 1},
                100.f,
                1 << 11,
                QTI::UseGlobal,
                "side",
                10.f - std::sqrt(0.75f)},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100.f, kDefault, QTI::UseGlobal, "", 0},
        RayCase{"ZeroDistance", {0, 0, 0}, {0, 0, 1}, 0.f, kDefault, QTI::UseGlobal, "", 0},
        RayCase{"OutsideTheWorld", {0, 100, 0}, {0, 0, 1}, Physics::kInfinity, kAll, QTI::UseGlobal, "", 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryWorld, RaycastAllListsEveryHitNearestFirst) {
    // With mask and trigger mode left at their defaults, the coin is listed although it is a
    // trigger, and "hidden" is not, although it lies on the line.
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Names(hits), "coin wall gate unit");
    ExpectDistances(hits, {4.5f, 9.5f, 14.75f, 19.5f});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, kDefault, QTI::Ignore)),
              "wall gate unit");
}

TEST_F(QueryWorld, RaycastNonAllocKeepsTheNearestThatFit) {
    RaycastHit hits[2];
    // Four colliders lie on this ray and two fit. The return value is the number written, not the
    // number met, and the farther ones are the ones dropped.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 2), 2);
    EXPECT_EQ(hits[0].collider->Name(), "coin");
    EXPECT_EQ(hits[1].collider->Name(), "wall");
    EXPECT_NEAR(hits[1].distance, 9.5f, kTol);
}

TEST_F(QueryWorld, RayNormalFacesTheRay) {
    RaycastHit hit;
    // Layer 10 holds only the wall, so the coin in front of it cannot take the hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    EXPECT_NEAR(hit.normal.z, -1.f, kTol);
    // Half a radius off the side sphere's centre: the normal leans out by (0.3, 0.4).
    ASSERT_TRUE(Physics::Raycast({5.3f, 0.4f, 0}, {0, 0, 1}, hit, 100.f, 1 << 11));
    // On a sphere of radius 1 the normal equals the hit point minus the centre: (0.3, 0.4,
    // -0.866), with z negative because the ray comes from the low side.
    EXPECT_NEAR(hit.normal.x, 0.3f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 0.4f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.75f), 1e-3f);
}

TEST_F(QueryWorld, GlobalTriggerSettingAppliesToUseGlobalOnly) {
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    // No trigger mode is passed, so the default follows the global switch and the coin is skipped.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "wall");
    // An explicit Collide overrides the switch, which is still off.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, kDefault, QTI::Collide));
    EXPECT_EQ(hit.collider->Name(), "coin");
}

// ---- sphere sweeps ---------------------------------------------------------------------------

struct SweepCase {
    const char* name;
    Vector3 origin;
    float radius;
    Vector3 direction;
    // Limits how far the sphere's centre travels, not how far its front reaches.
    float maxDistance;
    int mask;
    QTI triggers;
    // Size of the hit buffer; a row with fewer places than hits checks which ones are kept.
    int capacity;
    const char* names;
    // Travel of the sphere's centre until contact, in the same order as the names. For a flat face
    // straight ahead that is the ray distance less the radius: 9.5 - 0.5 = 9 for the wall.
    std::vector<float> distances;
};

class Sweeps : public QueryWorld, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweeps, ListHitsSortedAndCapped) {
    const SweepCase& c = GetParam();
    std::vector<RaycastHit> buffer(static_cast<size_t>(c.capacity));
    const int n = Physics::SphereCastNonAlloc(c.origin, c.radius, c.direction, buffer.data(), c.capacity,
                                              c.maxDistance, c.mask, c.triggers);
    // Cuts off the places the sweep did not fill, so that Names and ExpectDistances see real hits
    // only.
    buffer.resize(static_cast<size_t>(n));
    EXPECT_EQ(Names(buffer), c.names);
    ExpectDistances(buffer, c.distances);
}

// Unlike a ray, a sweep does report what it touches at its start, at distance 0. From z 9.2 the
// sphere reaches z 9.7, past the wall's face, so the wall gets 0 and the gate 14.75 - 9.7 = 5.05.
// MaxDistance 9.5 keeps the wall at 9 and drops the gate at 14.25. For WideSphere the radii add up
// to 7 and the side sphere stands 5 off the line, so they meet sqrt(49 - 25) before z 10, at about
// 5.1, which sorts it between wall and gate.
INSTANTIATE_TEST_SUITE_P(Table, Sweeps,
                         ::testing::Values(SweepCase{"AllAlongTheLine",
                                                     {0, 0, 0},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin wall gate unit",
                                                     {4.f, 9.f, 14.25f, 19.f}},
                                           SweepCase{"CappedByTheBuffer",
                                                     {0, 0, 0},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     2,
                                                     "coin wall",
                                                     {4.f, 9.f}},
                                           SweepCase{"TriggersIgnored",
                                                     {0, 0, 0},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::Ignore,
                                                     8,
                                                     "wall gate unit",
                                                     {9.f, 14.25f, 19.f}},
                                           SweepCase{"LayerMask",
                                                     {0, 0, 0},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     (1 << 11) | (1 << 15),
                                                     QTI::UseGlobal,
                                                     8,
                                                     "gate unit",
                                                     {14.25f, 19.f}},
                                           SweepCase{"MaxDistance",
                                                     {0, 0, 0},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     9.5f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin wall",
                                                     {4.f, 9.f}},
                                           SweepCase{"StartsInsideATrigger",
                                                     {0, 0, 5},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin wall gate unit",
                                                     {0.f, 4.f, 9.25f, 14.f}},
                                           SweepCase{"StartsHalfInTheWall",
                                                     {0, 0, 9.2f},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "wall gate unit",
                                                     {0.f, 5.05f, 9.8f}},
                                           // A wide sphere already holds the coin, reaches the wall's face
                                           // at 3.5 and grazes the side sphere.
                                           SweepCase{"WideSphere",
                                                     {0, 0, 0},
                                                     6.f,
                                                     {0, 0, 1},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin wall side gate unit",
                                                     {0.f, 3.5f, 10.f - std::sqrt(24.f), 8.75f, 13.5f}},
                                           SweepCase{"ZeroDirectionReportsOnlyTheStart",
                                                     {0, 0, 5},
                                                     0.5f,
                                                     {0, 0, 0},
                                                     100.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin",
                                                     {0.f}},
                                           SweepCase{"ZeroDistanceReportsOnlyTheStart",
                                                     {0, 0, 5},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     0.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "coin",
                                                     {0.f}},
                                           SweepCase{"NothingAtTheStartNoLength",
                                                     {0, 0, 2},
                                                     0.5f,
                                                     {0, 0, 1},
                                                     0.f,
                                                     kDefault,
                                                     QTI::UseGlobal,
                                                     8,
                                                     "",
                                                     {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(QueryWorld, SweepStartOverlapReportsOriginAndReversedDirection) {
    RaycastHit hits[2];
    // The start is moved to x 0.2, still within the coin, so that the reported point can be told
    // apart from the coin's centre. The direction has length 2 to show that the normal below is
    // scaled to 1.
    ASSERT_EQ(Physics::SphereCastNonAlloc({0.2f, 0, 5}, 0.5f, {0, 0, 2}, hits, 2, 100.f), 2);
    EXPECT_EQ(hits[0].collider->Name(), "coin");
    // An overlap at the start has no contact to report, so the sweep's own origin stands in for
    // the point and the reversed direction for the normal.
    EXPECT_EQ(hits[0].point, Vector3(0.2f, 0, 5));
    EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(hits[0].distance, 0.f);
    // A swept hit reports the contact on the surface and its normal.
    EXPECT_EQ(hits[1].collider->Name(), "wall");
    // The point lies on the wall's face, while the sphere's centre is then still one radius short
    // of it, at z 9.
    EXPECT_NEAR(hits[1].point.z, 9.5f, kTol);
    EXPECT_NEAR(hits[1].normal.z, -1.f, kTol);
}

TEST_F(QueryWorld, SphereCastIsTheFirstOfTheList) {
    RaycastHit hit;
    // With triggers ignored the coin drops out, so the single result must match the first entry of
    // the TriggersIgnored row above.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.f, kDefault, QTI::Ignore));
    EXPECT_EQ(hit.collider->Name(), "wall");
    EXPECT_NEAR(hit.distance, 9.f, kTol);
    // The listing uses the default trigger mode, so here the coin leads again.
    EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1})), "coin wall gate unit");
}

// ---- overlaps --------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    // Colliders count when their surface is no farther than the radius from this point, or when
    // they contain it.
    Vector3 center;
    float radius;
    int mask;
    QTI triggers;
    std::vector<std::string> expected;  // any order; the result is in instance-id order
};

class Overlaps : public QueryWorld, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, FindTouchingColliders) {
    const OverlapCase& c = GetParam();
    // Eight places exceed the six colliders of the world, so capacity cannot hide a match here.
    Collider* found[8] = {};
    const int n = Physics::OverlapSphereNonAlloc(c.center, c.radius, found, 8, c.mask, c.triggers);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(found[i]->Name());
        if (i > 0) {
            // Strictly rising ids prove the order and also that no collider is listed twice.
            EXPECT_LT(found[i - 1]->InstanceId(), found[i]->InstanceId());
        }
    }
    // Id order need not be name order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // Copied because the table row is const and sorting works in place.
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// From z 7 the wall's face is 2.5 away and the coin's surface 1.5. So radius 2.5 just touches the
// wall and counts, while 2.48 finds the coin alone. InsideTheWall lies wholly within the box, away
// from every face, and still counts. NearTheBoxCornerButOff is 0.5 from the corner (2, 2, 9.5) on
// each axis, which is sqrt(0.75), about 0.87, in a straight line: beyond the radius of 0.6, though
// a test axis by axis would accept it. kAll includes the ignore-raycast layer, so "hidden" is
// found.
INSTANTIATE_TEST_SUITE_P(
    Table, Overlaps,
    ::testing::Values(OverlapCase{"TriggerAndWall", {0, 0, 7}, 2.6f, kAll, QTI::UseGlobal, {"coin", "wall"}},
                      OverlapCase{"TouchingCounts", {0, 0, 7}, 2.5f, kAll, QTI::UseGlobal, {"coin", "wall"}},
                      OverlapCase{"AGapDoesNot", {0, 0, 7}, 2.48f, kAll, QTI::UseGlobal, {"coin"}},
                      OverlapCase{"TriggersIgnored", {0, 0, 7}, 2.6f, kAll, QTI::Ignore, {"wall"}},
                      OverlapCase{"LayerMask", {0, 0, 7}, 2.6f, 1 << 10, QTI::UseGlobal, {"wall"}},
                      OverlapCase{"InsideTheWall", {1, 1, 10}, 0.1f, kAll, QTI::UseGlobal, {"wall"}},
                      OverlapCase{
                          "NearTheBoxCornerButOff", {2.5f, 2.5f, 9.0f}, 0.6f, kAll, QTI::UseGlobal, {}},
                      OverlapCase{"EveryLayerByDefault", {0, 0, 30}, 1.f, kAll, QTI::UseGlobal, {"hidden"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryWorld, OverlapCapacityKeepsTheLowestIds) {
    Collider* all[8] = {};
    // The full result serves as the reference, so the test need not know whether the coin or the
    // wall has the lower id.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 7}, 2.6f, all, 8), 2);
    Collider* one[1] = {};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 7}, 2.6f, one, 1), 1);
    // A short buffer keeps the start of the id-ordered list; unlike with rays and sweeps, nearness
    // plays no part.
    EXPECT_EQ(one[0], all[0]);
}

// ---- immediacy and bad input ------------------------------------------------------------------

TEST_F(QueryWorld, DisabledColliderIsMissedAtOnce) {
    RaycastHit hit;
    // Layer 10 narrows the ray to the wall; with other layers in the mask, the colliders around it
    // would be hit instead and hide the change.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    // Kept apart because the same hit is passed to the later queries, which may overwrite it.
    Collider* c = hit.collider;
    c->SetEnabled(false);
    // No frame runs between the switch and the query, so the change must take effect within the
    // call.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    c->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    // The collider itself stays enabled; its inactive object alone must take it out of the
    // queries.
    c->GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
}

TEST_F(QueryWorld, NewColliderIsHitBeforeAnyStep) {
    // Its front is at z 1.5, nearer than the coin at 4.5, so the nearest hit changes only if the
    // new box is already known to the query.
    Box("late", {0, 0, 2}, {1, 1, 1}, 14);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "late");
    EXPECT_NEAR(hit.distance, 1.5f, kTol);
}

TEST_F(QueryWorld, BadArgumentsAreReportedAndHitNothing) {
    LogCapture log;
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    // The message names both the query and the argument, so a caller can find the bad value.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Raycast: origin"));
    RaycastHit buffer[2];
    // A negative radius is an error and yields a count of 0, so a caller looping over the count
    // reads nothing from the buffer.
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, -1.f, {0, 0, 1}, buffer, 2), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "radius -1"));
    // A null buffer is refused when the capacity claims room in it.
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, nullptr, 2), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "capacity 2"));
    // A negative length is reported, whereas the length 0 in the tables above is valid input that
    // asks for no travel.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer, 2, -5.f), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "maxDistance -5"));
}

// Uses plain TEST instead of the fixture, so no engine exists while the query runs. The query must
// then log an error and return false instead of reaching for a world.
TEST(Physics, QueriesWithoutAnEngineAreReported) {
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a running Engine"));
}

}  // namespace
