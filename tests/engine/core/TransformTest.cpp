/*
 * Checks world and local poses, reparenting, sibling order and the notices sent to watchers, all
 * on a small hierarchy. Fixture builds it anew for each test; its members are initialised in the
 * order they are declared, so the engine must stay first and the parent must stay ahead of the
 * child. Poses are compared through ExpectNear, because composing rotations leaves rounding
 * errors.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Fixture : ::testing::Test {
    Engine engine;
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", &parent).GetTransform();
};

TEST_F(Fixture, ChildWorldPoseComposesParentScaleRotationAndPosition) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // z turns toward x
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), turns to (2,
    // 0, 0) and moves to (12, 0, 0). InverseTransformPoint goes back the other way.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(Fixture, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
    parent.SetLocalPosition({5, 0, 0});
    child.SetLocalPosition({1, 0, 0});
    Transform& other = GameObject::Create("other").GetTransform();
    other.SetLocalPosition({0, 3, 0});

    // Keeping the world pose: the child stands at 5 + 1 = 6 on x, so under a parent at (0, 3, 0)
    // its local position becomes (6, -3, 0).
    child.SetParent(&other, true);
    ExpectNear(child.Position(), {6, 0, 0});
    ExpectNear(child.LocalPosition(), {6, -3, 0});

    // Keeping the local values: (6, -3, 0) under a parent at (5, 0, 0) puts the child at (11, -3,
    // 0).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {6, -3, 0});
    ExpectNear(child.Position(), {11, -3, 0});
}

TEST_F(Fixture, MovingTheParentMarksTheChildChanged) {
    // Cleared first, so that the flag seen below can only come from the parent's move.
    child.SetHasChanged(false);
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(child.HasChanged());
    ExpectNear(child.Position(), {0, 1, 0});
}

// Accepting this would close a loop in the hierarchy. The refusal leaves both links as they were.
TEST_F(Fixture, ParentingUnderADescendantIsRefused) {
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(Fixture, FindAndSiblingOrder) {
    Transform& second = GameObject::Create("second", &parent).GetTransform();
    GameObject::Create("leaf", &second);
    EXPECT_EQ(parent.Find("second/leaf")->Name(), "leaf");
    EXPECT_EQ(parent.Find("missing"), nullptr);
    second.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &second);
    EXPECT_EQ(child.GetSiblingIndex(), 1u);
}

TEST_F(Fixture, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject& hidden = GameObject::Create("hidden", nullptr, false);
    child.SetParent(&hidden.GetTransform());
    // The child's own flag is kept; only the state that takes its ancestors into account changes.
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
}

}  // namespace

// Records what a watcher heard, one entry per call.
struct Recorder final : TransformWatcher {
    std::vector<uint8_t> heard;
    void TransformChanged(uint8_t changes) override { heard.push_back(changes); }
};

TEST_F(Fixture, WatchersHearChangesOfTheirSubtreeUntilRemoved) {
    Recorder a, b;
    child.AddWatcher(a);
    child.AddWatcher(b);
    Transform& other = GameObject::Create("other").GetTransform();

    parent.SetLocalPosition({1, 0, 0});  // an ancestor's pose
    child.SetLocalScale({2, 2, 2});      // its own
    child.SetParent(&other);             // its own parent
    other.SetParent(&parent);            // an ancestor's parent
    child.GetGameObject().SetLayer(4);
    child.GetGameObject().SetLayer(4);   // no change
    parent.GetGameObject().SetLayer(5);  // another object's layer
    // Five entries for seven calls, as the repeated layer and the parent's layer are not reported.
    // A reparenting is heard as one call with both bits set, not as two calls.
    const std::vector<uint8_t> expected = {
        TransformWatcher::kPose,
        TransformWatcher::kPose,
        TransformWatcher::kPose | TransformWatcher::kParent,
        TransformWatcher::kPose | TransformWatcher::kParent,
        TransformWatcher::kLayer,
    };
    EXPECT_EQ(a.heard, expected);
    EXPECT_EQ(b.heard, expected);

    child.RemoveWatcher(a);
    child.SetLocalPosition({0, 0, 3});
    EXPECT_EQ(a.heard.size(), expected.size());
    ASSERT_EQ(b.heard.size(), expected.size() + 1);
    // The watchers are locals, while the child belongs to the fixture and outlives them, so both
    // must be removed before the test body ends.
    child.RemoveWatcher(b);
}

TEST_F(Fixture, TurningALeafKeepsItsRotationUnit) {
    // Thousands of small turns, as a spinner makes over a minute: no drift in length or angle.
    for (int i = 0; i < 3600; ++i) {
        child.Rotate(Vector3::Up(), 0.5f);
    }
    const Quaternion r = child.LocalRotation();
    EXPECT_NEAR(Quaternion::Dot(r, r), 1.f, 1e-6f);
    // 3600 turns of 0.5 degrees make 1800 degrees, five full turns.
    EXPECT_NEAR(Quaternion::Angle(r, Quaternion::AngleAxis(1800.f, Vector3::Up())), 0.f, 0.05f);
    child.SetLocalRotation({0, 0, 0, 2});  // far from unit: normalised in full
    EXPECT_EQ(child.LocalRotation(), Quaternion::Identity());
}
