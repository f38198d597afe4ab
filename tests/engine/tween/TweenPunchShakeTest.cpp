/*
 * Checks punches and shakes, which swing a transform value away from its start and must bring it
 * back exactly. Most tests sample the value in OnUpdate to find the widest swing, then compare the
 * final value with the start using plain equality, since a small leftover would add up over
 * repeated effects. The others end an effect early with Kill(true) or compare shakes made from
 * chosen seeds.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <algorithm>

namespace tweentest {
namespace {

using namespace engine;

TEST_F(TweenTest, ScalePunchSwingsOutAndEndsExactlyAtItsStart) {
    Transform& t = NewTransform();
    const Vector3 rest{1.0f, 1.3f, 0.7f};
    t.SetLocalScale(rest);
    // Both begin outside the range the scale can reach, so the first sample replaces them.
    float highest = 0;
    float lowest = 10;
    DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, t.LocalScale().x);
        lowest = std::min(lowest, t.LocalScale().x);
    });
    // Small steps give 80 samples over 0.4 s, close enough together to catch the peaks within the
    // 0.005 tolerance.
    Run(0.4f, 1.0f / 200.0f);
    EXPECT_EQ(t.LocalScale(), rest);
    EXPECT_NEAR(highest, 1.1f, 0.005f);   // the first swing reaches start + punch
    EXPECT_NEAR(lowest, 0.925f, 0.005f);  // elasticity 1: the back swing passes the start
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsPastTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({0, 5, 0});
    float lowest = 10;
    DOPunchPosition(t, {0, 1, 0}, 0.5f, 10, 0.0f).OnUpdate([&] {
        lowest = std::min(lowest, t.LocalPosition().y);
    });
    Run(0.5f, 1.0f / 100.0f);
    // With elasticity 0 the value may touch the start between swings but not go below it.
    EXPECT_GE(lowest, 5.0f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{0, 5, 0}));
}

TEST_F(TweenTest, RotationPunchEndsExactlyOnTheRestRotation) {
    Transform& t = NewTransform();
    const Quaternion rest = Quaternion::Euler(15, 30, 0);
    t.SetLocalRotation(rest);
    float widest = 0;
    DOPunchRotation(t, {10, 0, 0}, 0.5f, 5, 1.0f).OnUpdate([&] {
        widest = std::max(widest, RotationAngle(t.LocalRotation(), rest));
    });
    Run(0.5f, 1.0f / 100.0f);
    EXPECT_EQ(t.LocalRotation(), rest);
    EXPECT_NEAR(widest, 10.0f, 0.5f);
}

TEST_F(TweenTest, KillWithCompletionOfAPunchLeavesTheStartValue) {
    Transform& t = NewTransform();
    Tween punch = DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 5, 0.5f);
    // A quarter of the 0.2 s, so the punch is caught in mid-swing.
    Frames(1, 0.05f);
    EXPECT_NE(t.LocalScale(), Vector3::One());
    // Completing a punch means going to its end value, which is the start scale and not start +
    // punch.
    punch.Kill(true);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
}

TEST_F(TweenTest, ShakeMovesWithinStrengthAndEndsOnTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({3, 3, 3});
    float farthest = 0;
    DOShakePosition(t, 0.5f, 2.0f, 10, 90.0f, true).OnUpdate([&] {
        // Measures the whole offset vector, so the limit holds for the axes together and not just
        // for each alone.
        farthest = std::max(farthest, Vector3::Distance(t.LocalPosition(), {3, 3, 3}));
    });
    Run(0.5f, 1.0f / 100.0f);
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LE(farthest, 2.0f + 1e-4f);  // never beyond the strength
    EXPECT_EQ(t.LocalPosition(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, RotationShakeCompletedAtOnceRestoresTheRotation) {
    Transform& t = NewTransform();
    const Quaternion rest = Quaternion::Euler(0, 45, 0);
    t.SetLocalRotation(rest);
    Tween shake = DOShakeRotation(t, 0.25f, 2.5f, 10, 90.0f, true);
    Frames(1, 0.05f);
    EXPECT_GT(RotationAngle(t.LocalRotation(), rest), 0.0f);
    shake.Kill(true);
    EXPECT_EQ(t.LocalRotation(), rest);
}

TEST_F(TweenTest, ShakesRepeatWithTheSameSeed) {
    auto sample = [&](uint64_t seed) {
        // The seed has to be set before the shake is created. Each sample runs 0.3 s of a 1 s
        // shake, so earlier shakes are still running while later ones are sampled and must not
        // disturb them.
        engine.Service<TweenManager>().SetRandomSeed(seed);
        Transform& t = NewTransform();
        DOShakePosition(t, 1.0f, 1.0f);
        Frames(3, 0.1f);
        return t.LocalPosition();
    };
    const Vector3 a = sample(7);
    const Vector3 b = sample(7);
    const Vector3 c = sample(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace tweentest
