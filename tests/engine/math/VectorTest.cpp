/*
 * Pins down the conventions and edge cases of the vector types: handedness, angle signs, clamping,
 * zero-length input and the smoothing and turning functions. Results that should be exact are
 * compared with EXPECT_EQ, while those that go through roots or trigonometry use a near matcher or
 * a tolerance. The SmoothDamp tests call the function in a loop and carry position and velocity
 * from step to step, as a frame loop would.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::Vec2Near;
using mathtest::Vec3Near;

// The three products are cyclic permutations of one another, so a swapped sign in any component of
// Cross breaks at least one of them.
TEST(Vector3, BasisIsLeftHanded) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3, NormalizedOfATinyVectorIsZero) {
    // A length of 1e-6 falls under the cutoff, so the result is exactly zero rather than a unit
    // vector made from rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // The length is 5, giving 3/5 and 4/5.
    EXPECT_THAT(Vector3(3.0f, 0.0f, 4.0f).Normalized(), Vec3Near(Vector3(0.6f, 0.0f, 0.8f), 1e-6f));
    EXPECT_EQ(Vector2(0.0f, 1e-6f).Normalized(), Vector2::Zero());
}

TEST(Vector3, SignedAngleIsPositiveTurningForwardTowardRightAboutUp) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    // The sign depends on whether the cross product of the two directions agrees with the axis, so
    // flipping the axis flips the sign.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Counter-clockwise in the plane (x right, y up) is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
}

TEST(Vector3, ProjectionsSplitAVector) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // Deliberately not unit length, so Project must divide by the squared length: v.n = 8, 8 / 4 =
    // 2, and 2 * n = (0, 4, 0).
    const Vector3 n{0.0f, 2.0f, 0.0f};
    EXPECT_THAT(Vector3::Project(v, n), Vec3Near(Vector3(0.0f, 4.0f, 0.0f), 1e-6f));
    EXPECT_THAT(Vector3::ProjectOnPlane(v, n), Vec3Near(Vector3(3.0f, 0.0f, 5.0f), 1e-6f));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // With no usable normal there is nothing to remove, so the vector comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
}

TEST(Vector3, MoveTowardsLandsOnTheTarget) {
    const Vector3 target{3.0f, 0.0f, 4.0f};
    // The target is 5 away, so a step of 1 covers a fifth of (3, 0, 4).
    EXPECT_THAT(Vector3::MoveTowards(Vector3::Zero(), target, 1.0f),
                Vec3Near(Vector3(0.6f, 0.0f, 0.8f), 1e-6f));
    // A step equal to the distance returns the target exactly, and a distance of zero must not
    // lead to a division by zero.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 5.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    EXPECT_THAT(Vector2::MoveTowards(Vector2::Zero(), Vector2(0.0f, 2.0f), 0.5f),
                Vec2Near(Vector2(0.0f, 0.5f), 1e-6f));
}

TEST(Vector3, ClampMagnitudeAndLerp) {
    EXPECT_THAT(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f),
                Vec3Near(Vector3(0.0f, 0.0f, 2.0f), 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), Vector3(0.0f, 1.0f, 0.0f));
    // Lerp limits t to 1, while LerpUnclamped below extrapolates to twice the end point.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 2.0f), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
}

TEST(Vector3, IndexAndCompoundOperators) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    v[2] = 7.0f;
    v += Vector3::One();
    v *= 2.0f;
    // (1, 2, 7) plus one is (2, 3, 8), and doubled is (4, 6, 16).
    EXPECT_EQ(v, Vector3(4.0f, 6.0f, 16.0f));
    EXPECT_EQ(v[1], 6.0f);
    EXPECT_EQ(-v / 2.0f, Vector3(-2.0f, -3.0f, -8.0f));
    EXPECT_EQ(Vector3::FromVector2(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).ToVector2(), Vector2(1, 2));
}

TEST(Vector3SmoothDamp, ConvergesWithoutOvershoot) {
    const Vector3 target{10.0f, -4.0f, 2.0f};
    Vector3 x;
    Vector3 velocity;
    float previousDistance = Vector3::Distance(x, target);
    // 600 steps of 1/60 s make 10 s, over thirty times the smoothing time of 0.3 s, which leaves
    // ample time to settle.
    for (int i = 0; i < 600; ++i) {
        // velocity is both input and output, so the same variable has to be passed on each step.
        x = Vector3::SmoothDamp(x, target, velocity, 0.3f, 1.0f / 60.0f);
        const float d = Vector3::Distance(x, target);
        // Equality is allowed because the distance stops shrinking once the vector has settled.
        ASSERT_LE(d, previousDistance) << "step " << i;
        previousDistance = d;
    }
    EXPECT_THAT(x, Vec3Near(target, 1e-5f));
}

TEST(Vector3SmoothDamp, AStepThatWouldPassTheTargetLandsOnIt) {
    // At 1000 units per second a one-second step would fly far beyond 10, so the function must
    // stop at the target and also clear the velocity, or the next call would move off again.
    Vector3 velocity{0.0f, 0.0f, 1000.0f};
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::Zero(), Vector3(0, 0, 10), velocity, 0.1f, 1.0f),
              Vector3(0, 0, 10));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector3SmoothDamp, MaxSpeedLimitsTheChange) {
    Vector3 x;
    Vector3 velocity;
    // 60 steps make one second, so a limit of 2 units per second permits about 2 units of travel;
    // 0.05 is slack for the integration.
    for (int i = 0; i < 60; ++i) {
        x = Vector3::SmoothDamp(x, Vector3(0.0f, 0.0f, 100.0f), velocity, 0.3f, 1.0f / 60.0f, 2.0f);
    }
    EXPECT_LE(x.Magnitude(), 2.05f);
    EXPECT_GT(x.z, 1.0f);
}

TEST(Vector2SmoothDamp, Converges) {
    Vector2 x;
    Vector2 velocity;
    for (int i = 0; i < 600; ++i) {
        x = Vector2::SmoothDamp(x, Vector2(1.0f, 2.0f), velocity, 0.2f, 1.0f / 60.0f);
    }
    EXPECT_THAT(x, Vec2Near(Vector2(1.0f, 2.0f), 1e-6f));
}

TEST(Vector3Slerp, TurnsAlongTheArcAndBlendsTheLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Sine and cosine of 45 degrees, the components of a unit vector halfway between two axes.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},           // on the arc, not the chord
        {{1, 0, 0}, {0, 3, 0}, 0.5f, {2 * h, 2 * h, 0}},   // length 1 -> 3 halfway is 2
        {{1, 1, 1}, {2, 2, 2}, 0.5f, {1.5f, 1.5f, 1.5f}},  // same direction: a plain blend
        {{0.5f, 0.5f, 0.5f}, {0, 0, 2}, 2.0f, {0, 0, 2}},  // t clamps
        {{0, 0, 0}, {0, 0, 2}, 0.5f, {0, 0, 1}},           // a zero end blends linearly
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Vector3::Slerp(c.a, c.b, c.t), Vec3Near(c.expected, 1e-5f));
    }
    // Opposite directions still pass through a perpendicular, not through zero.
    const Vector3 half = Vector3::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    // Many perpendiculars are equally valid here, so only the length and the absence of a z part
    // are checked.
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(half.z, 0.0f, 1e-5f);
}

TEST(Vector3RotateTowards, TurnsByAtMostTheStepAndKeepsTheLength) {
    const float step = 0.25f;
    // The last two arguments limit the turn in radians and the change in length; zero for the
    // latter keeps the length at 5 although the target has length 1.
    const Vector3 turned = Vector3::RotateTowards({0, 0, 5}, {1, 0, 0}, step, 0.0f);
    EXPECT_NEAR(turned.Magnitude(), 5.0f, 1e-5f);
    // Angle() returns degrees while the step is in radians, hence the conversion.
    EXPECT_NEAR(Vector3::Angle({0, 0, 1}, turned) * Mathf::Deg2Rad, step, 1e-5f);
    EXPECT_GT(turned.x, 0.0f);
    // Within the step it lands on the target's direction, still at its own length.
    EXPECT_THAT(Vector3::RotateTowards({0, 0, 2}, {0.1f, 0, 1}, 1.0f, 0.0f),
                Vec3Near(Vector3::Normalize({0.1f, 0, 1}) * 2.0f, 1e-5f));
    // A length step moves the length toward the target's.
    EXPECT_NEAR(Vector3::RotateTowards({0, 0, 2}, {0, 0, 5}, 1.0f, 1.0f).Magnitude(), 3.0f, 1e-5f);
}

TEST(Vector4, OperatorsAndDot) {
    const Vector4 a{1, 2, 3, 4};
    EXPECT_EQ(Vector4::Dot(a, Vector4::One()), 10.0f);
    // Subtraction must undo exactly one of the two copies; small whole numbers make this exact in
    // float.
    EXPECT_EQ(a * 2.0f - a, a);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).ToVector3(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine
