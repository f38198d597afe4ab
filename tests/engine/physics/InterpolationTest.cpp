// Kinematic bodies that interpolate: frames see the pose between the last two physics poses, the
// physics step sees the physics pose, and a hand-set transform is a teleport.
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace physicstest {
namespace {

// Moves its body 1 unit along z per fixed step; records where Update sees it.
class Runner final : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;
    std::vector<float> fixedSeen;
    std::vector<float> frameSeen;

protected:
    void FixedUpdate() override {
        fixedSeen.push_back(GetTransform().Position().z);
        body->MovePosition(body->Position() + Vector3(0, 0, 1));
    }
    void Update() override { frameSeen.push_back(GetTransform().Position().z); }
};

class Interpolation : public ::testing::Test {
protected:
    engine::Engine engine;
    GameObject& go = GameObject::Create("Body", nullptr, false);
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
    Runner& runner = go.AddComponent<Runner>();

    void SetUp() override {
        runner.body = &body;
        body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        go.SetActive(true);
    }
};

TEST_F(Interpolation, FramesSeeTheBodyBetweenItsLastTwoPhysicsPoses) {
    // 0.015 s frames against 0.02 s steps: frames get 0, 1 or 2 steps; the shown pose still moves on
    // smoothly, 0.75 units a frame, one step behind the physics.
    for (int i = 0; i < 12; ++i) {
        engine.Frame(0.015f);
    }
    ASSERT_GE(runner.frameSeen.size(), 8u);
    for (size_t i = 4; i + 1 < runner.frameSeen.size(); ++i) {
        EXPECT_NEAR(runner.frameSeen[i + 1] - runner.frameSeen[i], 0.75f, 1e-3f) << "frame " << i;
    }
    // The fixed steps see the physics poses: whole units, one per step.
    for (size_t i = 0; i < runner.fixedSeen.size(); ++i) {
        EXPECT_FLOAT_EQ(runner.fixedSeen[i], static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(body.Position().z, static_cast<float>(runner.fixedSeen.size()));
}

TEST_F(Interpolation, ATransformSetByHandIsATeleport) {
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.015f);
    }
    go.GetTransform().SetPosition(Vector3(0, 0, 100));
    engine.Frame(0.015f);
    EXPECT_GE(runner.fixedSeen.back(), 100.0f);
    EXPECT_GE(runner.frameSeen.back(), 100.0f);  // nothing lerps back toward the old place
}

TEST_F(Interpolation, WithoutItFramesSeeThePhysicsPose) {
    body.SetInterpolation(engine::RigidbodyInterpolation::None);
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.015f);
    }
    EXPECT_FLOAT_EQ(runner.frameSeen.back(), static_cast<float>(runner.fixedSeen.size()));
}

}  // namespace
}  // namespace physicstest
