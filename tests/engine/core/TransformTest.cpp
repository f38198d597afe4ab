#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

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
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));   // z turns toward x
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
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

    child.SetParent(&other, true);
    ExpectNear(child.Position(), {6, 0, 0});
    ExpectNear(child.LocalPosition(), {6, -3, 0});

    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {6, -3, 0});
    ExpectNear(child.Position(), {11, -3, 0});
}

TEST_F(Fixture, MovingTheParentMarksTheChildChanged) {
    child.SetHasChanged(false);
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(child.HasChanged());
    ExpectNear(child.Position(), {0, 1, 0});
}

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
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
}

} // namespace
