// Colliders follow their transforms (position, rotation, scale, parents), take shape changes at
// once, and read their layers; plus the layer helpers and the collision matrix.
#include "PhysicsTestUtil.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace physicstest;

namespace {

// Absolute tolerance for distances, in world units; the capsule axis test uses a wider one.
constexpr float kTol = 1e-4f;

// Each test gets its own Engine and so starts with an empty physics world. Helpers look along +z
// from the plane z = 0, so an expected distance is simply the z of the surface that faces the ray.
class ColliderWorld : public ::testing::Test {
protected:
    // Distance of the first hit along +z from (x, y, 0), or -1.
    static float HitAlongZ(float x = 0, float y = 0) {
        RaycastHit hit;
        // Distances are never negative, so -1 cannot be confused with a real hit.
        return Physics::Raycast({x, y, 0}, {0, 0, 1}, hit) ? hit.distance : -1.f;
    }
    // Runs one frame of 0.02 s, after which moved, rotated or scaled transforms are visible to
    // queries.
    void Step() { engine.Frame(0.02f); }

    Engine engine;
};

struct ScaleCase {
    // Becomes part of the generated test name, so it must be unique in the table and use only
    // characters valid in an identifier.
    const char* name;
    ColliderShapeType type;
    Vector3 scale;
    float rayX;      // the ray runs along +z at this x
    float expected;  // distance to the first hit, -1 for none
};

class ScaleFollowsTheTransform : public ColliderWorld, public ::testing::WithParamInterface<ScaleCase> {};

// Unit shapes at z 10: a box of size 1, a sphere of radius 0.5, a y capsule of radius 0.5 and
// height 2, scaled after creation; the change reaches queries at the next fixed step.
TEST_P(ScaleFollowsTheTransform, AfterTheNextStep) {
    const ScaleCase& c = GetParam();
    GameObject& go = Place("shape", {0, 0, 10}, 0);
    switch (c.type) {
        case ColliderShapeType::Box:
            go.AddComponent<BoxCollider>();
            break;
        case ColliderShapeType::Sphere:
            go.AddComponent<SphereCollider>();
            break;
        case ColliderShapeType::Capsule:
            go.AddComponent<CapsuleCollider>();
            break;
    }
    // Set after the component was added, so the collider has to notice the change rather than read
    // the scale once at creation.
    go.GetTransform().SetLocalScale(c.scale);
    Step();
    const float d = HitAlongZ(c.rayX);
    // A negative expectation stands for a miss, where any negative return will do.
    if (c.expected < 0) {
        EXPECT_LT(d, 0.f);
    } else {
        EXPECT_NEAR(d, c.expected, kTol);
    }
}

// Expected distance is 10 minus the scaled half depth. Box depth 4 gives 10 - 2 = 8, and negative
// scales count by size. A sphere scaled (3, 1, 1) has radius 1.5, giving 8.5. A capsule scaled by
// 4 in z has radius 2, giving 8. Scaling its y by 0.25 makes the height 0.5, less than its
// diameter of 1, so it acts as a sphere of radius 0.5 and is hit at 9.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleFollowsTheTransform,
    ::testing::Values(
        ScaleCase{"BoxDepth", ColliderShapeType::Box, {1, 1, 4}, 0, 8.f},
        ScaleCase{"BoxWidthReachesTheRay", ColliderShapeType::Box, {3, 1, 1}, 1.4f, 9.5f},
        ScaleCase{"BoxNegativeScale", ColliderShapeType::Box, {-1, 1, -4}, 0, 8.f},
        ScaleCase{"SphereUniform", ColliderShapeType::Sphere, {2, 2, 2}, 0, 9.f},
        ScaleCase{"SphereTakesTheLargestAxis", ColliderShapeType::Sphere, {3, 1, 1}, 0, 8.5f},
        ScaleCase{"CapsuleRadiusFromTheOtherAxes", ColliderShapeType::Capsule, {1, 1, 4}, 0, 8.f},
        ScaleCase{"CapsuleHeightFromItsAxis", ColliderShapeType::Capsule, {1, 0.25f, 1}, 0, 9.5f},
        ScaleCase{"ShrunkToNothing", ColliderShapeType::Box, {0, 0, 0}, 0.1f, -1.f}),
    [](const auto& info) { return info.param.name; });

TEST_F(ColliderWorld, ParentScaleAndMoveCarryTheChild) {
    GameObject& parent = Place("parent", {0, 0, 10}, 0);
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.AddComponent<SphereCollider>();
    // No step is needed before this cast: a newly added collider can be found at once.
    EXPECT_NEAR(HitAlongZ(), 9.5f, kTol);
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetPosition({0, 0, 20});
    EXPECT_NEAR(HitAlongZ(), 9.5f, kTol);  // queries see the last step
    Physics::SyncTransforms();
    // The child inherits both changes: radius 0.5 * 2 = 1 around z 20 puts the near surface at 19.
    EXPECT_NEAR(HitAlongZ(), 19.f, kTol);
}

TEST_F(ColliderWorld, RotationTurnsTheBox) {
    auto& box = Box("box", {0, 0, 10}, {2, 2, 2}, 0);
    box.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    Step();
    // Turned by 45 degrees, the box shows its half diagonal, the square root of 2, so the hit is
    // at about 8.586.
    EXPECT_NEAR(HitAlongZ(), 10.f - std::sqrt(2.f), kTol);  // the ray meets the front edge
}

TEST_F(ColliderWorld, BoxEdgesAreSharpForSweepsAndOverlaps) {
    auto& box = Box("box", {0, 0, 10}, {2, 2, 2}, 0);
    box.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    Step();
    const float edge = 10.f - std::sqrt(2.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    // The sphere touches the edge when its centre is one radius short of it, at about 8.086. A
    // collision margin that rounded or inflated the box would shift this value.
    EXPECT_NEAR(hit.distance, edge - 0.5f, kTol);
    Collider* found[1];
    // The sphere ends 0.005 before the edge here and reaches 0.005 past it in the next call, which
    // brackets the contact point to within a hundredth of a unit.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, edge - 0.505f}, 0.5f, found, 1), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, edge - 0.495f}, 0.5f, found, 1), 1);
}

TEST_F(ColliderWorld, CenterIsInLocalSpace) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1}, 0);
    box.SetCenter({0, 0, 2});
    // The centre moves to z 12 and half the depth is 0.5.
    EXPECT_NEAR(HitAlongZ(), 11.5f, kTol);  // a shape change applies at once
    box.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    box.GetTransform().SetLocalScale({1, 1, 2});
    Step();
    // The offset of 2 is doubled by the scale and reversed by the half turn, so the centre is at
    // 10 - 4 = 6. Half of the doubled depth is 1, giving 5.
    EXPECT_NEAR(HitAlongZ(), 5.f, kTol);  // centre turned and scaled: at z 6, 2 deep
}

// One capsule orientation with a ray position; direction 0, 1 or 2 selects the local x, y or z
// axis.
struct CapsuleAxisCase {
    const char* name;
    int direction;
    float rayX;
    float expected;
};

class CapsuleAxis : public ColliderWorld, public ::testing::WithParamInterface<CapsuleAxisCase> {};

// A capsule of radius 0.5 and height 4 at z 10: along x its cylinder spans x -1.5 .. 1.5.
TEST_P(CapsuleAxis, RunsAlongItsDirection) {
    const CapsuleAxisCase& c = GetParam();
    Capsule("capsule", {0, 0, 10}, 0.5f, 4.f, c.direction, 0);
    const float d = HitAlongZ(c.rayX);
    if (c.expected < 0) {
        EXPECT_LT(d, 0.f);
    } else {
        EXPECT_NEAR(d, c.expected, 1e-3f);  // Bullet's casts converge to ~0.3 mm on curved caps
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CapsuleAxis,
                         ::testing::Values(CapsuleAxisCase{"AlongXOnTheCylinder", 0, 1.4f, 9.5f},
                                           CapsuleAxisCase{"AlongXOnTheCap", 0, 1.9f, 9.7f},
                                           CapsuleAxisCase{"AlongXPastTheEnd", 0, 2.1f, -1.f},
                                           CapsuleAxisCase{"AlongYIsThin", 1, 1.4f, -1.f},
                                           CapsuleAxisCase{"AlongZIsDeep", 2, 0.f, 8.f}),
                         [](const auto& info) { return info.param.name; });

// A height below twice the radius leaves no cylinder, so only the radius counts: height 0.2 with
// radius 0.5 is hit at 9.5. Raising the radius to 1 moves the hit to 9 with no step in between.
TEST_F(ColliderWorld, ShortCapsuleIsASphere) {
    auto& capsule = Capsule("capsule", {0, 0, 10}, 0.5f, 0.2f, 2, 0);
    EXPECT_NEAR(HitAlongZ(), 9.5f, kTol);
    capsule.SetRadius(1.f);
    EXPECT_NEAR(HitAlongZ(), 9.f, kTol);
}

TEST_F(ColliderWorld, BoundsFollowTheShape) {
    auto& sphere = Sphere("sphere", {1, 2, 3}, 0.5f, 0);
    Bounds b = sphere.Bounds();
    EXPECT_NEAR(Vector3::Distance(b.center, {1, 2, 3}), 0.f, kTol);
    // size is the full extent, so a radius of 0.5 gives 1.
    EXPECT_NEAR(b.size.x, 1.f, kTol);
    sphere.GetTransform().SetLocalScale({2, 2, 2});
    Step();
    EXPECT_NEAR(sphere.Bounds().size.y, 2.f, kTol);
    sphere.SetEnabled(false);
    // A disabled collider has no shape in the world and reports an empty box.
    EXPECT_EQ(sphere.Bounds().size, Vector3::Zero());
}

TEST_F(ColliderWorld, LayerChangeReachesQueriesAtTheNextStep) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1}, 10);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    box.GetGameObject().SetLayer(11);
    Step();
    // The old layer's mask must stop matching and the new one start; checking both catches a
    // collider that is left on two layers or on none.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 10));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 11));
}

TEST_F(ColliderWorld, TriggerFlagAppliesAtOnce) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1}, 10);
    RaycastHit hit;
    box.SetIsTrigger(true);
    // A mask of -1 has each bit set, so layers cannot be the reason for this miss; only the
    // trigger flag can.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, -1, QueryTriggerInteraction::Ignore));
    box.SetIsTrigger(false);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, -1, QueryTriggerInteraction::Ignore));
}

TEST_F(ColliderWorld, HitCarriesTheAttachedRigidbody) {
    GameObject& root = Place("root", {0, 0, 10}, 0);
    auto& rb = root.AddComponent<Rigidbody>();
    GameObject& part = GameObject::Create("part", &root.GetTransform());
    auto& box = part.AddComponent<BoxCollider>();
    Step();
    // The body sits on the parent, so the collider must find it by searching upward from its own
    // object.
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &rb);
    // The hit reports the transform of the body's object, not that of the child which holds the
    // collider.
    EXPECT_EQ(hit.transform, &root.GetTransform());
    rb.SetEnabled(false);
    // Disabling the body detaches the collider without a step, and the collider itself can still
    // be hit.
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(ColliderWorld, HitLeadsToTheComponentsOfItsObject) {
    // A component defined only in this test, so the lookup cannot depend on the engine knowing its
    // type.
    struct Target : Component {
        int hits = 0;
    };
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1}, 15);
    Target& target = box.GetGameObject().AddComponent<Target>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Code that casts a ray reaches the other components of the struck object through the
    // collider.
    EXPECT_EQ(hit.collider->GetComponent<Target>(), &target);
}

TEST_F(ColliderWorld, CollidersLeaveTheWorldWithTheirObjects) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1}, 0);
    Sphere("sphere", {0, 0, 20}, 1.f, 0);
    PhysicsWorld& world = PhysicsWorld::Current();
    EXPECT_EQ(world.ColliderCount(), 2);
    Destroy(&box.GetGameObject());
    // The count is read after a frame, by which time the destroyed object has left the world.
    Step();
    EXPECT_EQ(world.ColliderCount(), 1);
    // With the box gone the ray reaches the sphere behind it: 20 - 1 = 19.
    EXPECT_NEAR(HitAlongZ(), 19.f, kTol);
    GameObject& inactive = Place("later", {0, 0, 5}, 0);
    // Deactivated before the component is added, so the collider must stay out of the world until
    // the object is activated, and then join without a step.
    inactive.SetActive(false);
    inactive.AddComponent<BoxCollider>();
    EXPECT_EQ(world.ColliderCount(), 1);
    inactive.SetActive(true);
    EXPECT_EQ(world.ColliderCount(), 2);
}

TEST_F(ColliderWorld, BadShapeValuesAreReportedAndKept) {
    LogCapture log;
    auto& sphere = Sphere("sphere", {0, 0, 10}, 0.5f, 0);
    sphere.SetRadius(-2.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SphereCollider on 'sphere': radius -2 must be zero or more"));
    // A refused value leaves the previous one in place, so the collider keeps a usable shape.
    EXPECT_EQ(sphere.Radius(), 0.5f);
    auto& capsule = Capsule("capsule", {0, 0, 20}, 0.5f, 2.f, 1, 0);
    capsule.SetDirection(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "direction 3"));
    EXPECT_EQ(capsule.Direction(), 1);
    auto& box = Box("box", {0, 0, 30}, {1, 1, 1}, 0);
    box.SetSize({-2, 1, 1});
    // A negative size is not refused like the radius: its absolute value is stored.
    EXPECT_EQ(box.Size(), Vector3(2, 1, 1));
}

// ---- layers ----------------------------------------------------------------------------------

TEST(LayerMask, MasksFromIndicesAndNames) {
    // Bits 10, 11 and 15 add up to 1024 + 2048 + 32768 = 35840.
    EXPECT_EQ(LayerMask::GetMask({10, 11, 15}), 35840);
    EXPECT_EQ(LayerMask::GetMask({9}), 512);
    // Default is layer 0 and Ignore Raycast is layer 2, so the mask is 1 + 4 = 5.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ignore Raycast"}), 5);
    EXPECT_TRUE(LayerMask::Contains(35840, 15));
    EXPECT_FALSE(LayerMask::Contains(35840, 9));
    // Layer 32 does not exist, so even a mask with each bit set does not contain it.
    EXPECT_FALSE(LayerMask::Contains(-1, 32));
    EXPECT_EQ(LayerMask::kDefaultRaycastLayers & (1 << 2), 0);
}

TEST(LayerMask, GameNamesItsLayers) {
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("TestPlayer"), -1);
    LayerMask::SetLayerName(29, "TestPlayer");
    EXPECT_EQ(LayerMask::NameToLayer("TestPlayer"), 29);
    EXPECT_EQ(LayerMask::LayerToName(29), "TestPlayer");
    EXPECT_EQ(LayerMask::GetMask({"TestPlayer"}), 1 << 29);
    // A name can belong to one layer only, so the second assignment is reported and the first
    // stays.
    LayerMask::SetLayerName(30, "TestPlayer");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'TestPlayer' already names layer 29"));
    // Unknown names and indices outside the range add no bits, leaving an empty mask.
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no layer is named 'NoSuchLayer'"));
    EXPECT_EQ(LayerMask::GetMask({40}), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 40 is outside 0..31"));
    // Clears the name so that a repeated run in the same process again finds it unassigned.
    LayerMask::SetLayerName(29, "");
}

TEST_F(ColliderWorld, CollisionMatrixIsSymmetricAndPerWorld) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 15));
    Physics::IgnoreLayerCollision(9, 15);
    // Set as (9, 15) and read as (15, 9), then cleared in the opposite order below: both orders
    // must refer to the same entry.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 14));
    Physics::IgnoreLayerCollision(15, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 15));
    LogCapture log;
    Physics::IgnoreLayerCollision(9, 32);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers 9 and 32"));
}

}  // namespace
