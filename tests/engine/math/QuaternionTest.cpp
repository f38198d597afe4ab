/*
 * Fixes the rotation conventions by applying quaternions to known directions, then checks
 * construction, interpolation and decomposition against them. Angles are in degrees, and Euler
 * turns apply z first, then x, then y. Forward is +z, and a product applies its right-hand factor
 * first. Since q and -q describe the same turn, most comparisons between quaternions go through a
 * matcher that ignores the sign, or through the vectors they rotate. Degenerate inputs such as
 * zero vectors, opposite directions and gimbal lock have their own expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::SameRotation;
using mathtest::Vec3Near;

// One row holds the Euler angles, the vector to turn and where it must end up.
struct RotateCase {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
};
void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << "Euler" << c.euler.ToString() << " * " << c.in.ToString();
}

class QuaternionRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(QuaternionRotate, MapsVectorsAsTheConventionSays) {
    const auto& c = GetParam();
    EXPECT_THAT(Quaternion::Euler(c.euler) * c.in, Vec3Near(c.out, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionRotate,
                         ::testing::Values(
                             // Positive yaw turns forward toward right.
                             RotateCase{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                             RotateCase{{0, 90, 0}, Vector3::Right(), Vector3::Back()},
                             // Positive pitch tips forward down.
                             RotateCase{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
                             // Positive roll turns right toward up.
                             RotateCase{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
                             // Order: z first, then x, then y. Pitch then yaw keeps a downward vector down...
                             RotateCase{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
                             // ...and roll then yaw carries up via left to forward.
                             RotateCase{{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
                             RotateCase{{0, 180, 0}, Vector3::Forward(), Vector3::Back()}));

TEST(Quaternion, AngleAxisMatchesEulerAboutEachAxis) {
    EXPECT_THAT(Quaternion::AngleAxis(90.0f, Vector3::Up()),
                SameRotation(Quaternion::Euler(0, 90, 0), 1e-3f));
    // The axis has length 2, so it has to be normalised; otherwise its length would distort the
    // turn.
    EXPECT_THAT(Quaternion::AngleAxis(30.0f, Vector3(2, 0, 0)),
                SameRotation(Quaternion::Euler(30, 0, 0), 1e-3f));
    // A zero axis has no direction to normalise, so the result is no rotation.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

class QuaternionEulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

TEST_P(QuaternionEulerRoundTrip, ComesBackInZeroTo360) {
    const Vector3 e = GetParam();
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
        // Comparing through the wrapped difference lets -30 match 330, and lets a value just under
        // 360 match 0.
        EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 1e-3f)
            << "axis " << i << " got " << back.ToString();
    }
}

// Pitches stay within 90 degrees of level, counting 300 as -60. Beyond that the same rotation has
// another Euler triple with a smaller pitch, and the axis-by-axis comparison would fail.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionEulerRoundTrip,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{350, 10, 0},
                                           Vector3{0, 270, 45}, Vector3{80, 200, 300}, Vector3{300, 45, 120},
                                           Vector3{-30, -60, -90}, Vector3{5, 359, 1}, Vector3{89, 10, 20}));

TEST(Quaternion, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    const Quaternion q = Quaternion::Euler(90, 30, 40);
    // At a pitch of 90, yaw and roll turn about the same line and only their combination can be
    // recovered. The test therefore compares the rebuilt rotation, not the three angles.
    EXPECT_THAT(Quaternion::Euler(q.EulerAngles()), SameRotation(q, 0.05f));
}

TEST(Quaternion, LookRotationOfZeroIsIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

class QuaternionLookRotation : public ::testing::TestWithParam<Vector3> {};

// Directions need not be unit length, so the expected vector is normalised before comparing.
TEST_P(QuaternionLookRotation, TurnsForwardOntoTheDirection) {
    const Vector3 dir = GetParam();
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_THAT(q * Vector3::Forward(), Vec3Near(dir.Normalized(), 1e-5f));
    // Right stays horizontal: no roll.
    EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
}

// The last two rows point straight up and down, parallel to the default up vector. Their cross
// product with up is zero, so another way of picking a horizontal right vector is needed.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionLookRotation,
                         ::testing::Values(Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1},
                                           Vector3{-3, 0, 0}, Vector3{1, 1, 1}, Vector3{0.2f, -0.7f, -0.3f},
                                           Vector3{0, 1, 0}, Vector3{0, -2, 0}));

TEST(Quaternion, LookRotationKeepsUpOnTheUpSide) {
    const Quaternion q = Quaternion::LookRotation(Vector3::Right(), Vector3::Up());
    EXPECT_THAT(q, SameRotation(Quaternion::Euler(0, 90, 0), 1e-3f));
    // With right given as the up hint, the view direction stays forward and the whole change is a
    // roll, which carries up onto right.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_THAT(rolled * Vector3::Up(), Vec3Near(Vector3::Right(), 1e-6f));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    EXPECT_THAT(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Forward(),
                Vec3Near(Vector3::Right(), 1e-6f));
    // Opposite vectors have no unique turning axis, since any perpendicular one gives a half turn.
    // Only the end position is checked, so the choice stays free.
    const Quaternion flip = Quaternion::FromToRotation(Vector3::Up(), Vector3::Down());
    EXPECT_THAT(flip * Vector3::Up(), Vec3Near(Vector3::Down(), 1e-6f));
    // Only direction matters: a parallel vector of length 5 needs no turn.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3(0, 5, 0)), Quaternion::Identity());
    const Vector3 a = Vector3(1, 2, 3).Normalized();
    const Vector3 b = Vector3(-2, 0.5f, 1).Normalized();
    EXPECT_THAT(Quaternion::FromToRotation(a, b) * a, Vec3Near(b, 1e-5f));
    // The turn must be no larger than the angle between the vectors, which rules out a rotation
    // that reaches b with extra twist about it.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::FromToRotation(a, b)),
                Vector3::Angle(a, b), 1e-3f);
}

TEST(Quaternion, AngleIsZeroForTheSameRotationEitherSign) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Zero is expected with no tolerance, although rounding can leave the dot product just under
    // 1, where acos would report a small angle.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(Quaternion, SlerpClampsT) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_THAT(Quaternion::Slerp(a, b, 0.5f), SameRotation(Quaternion::Euler(0, 45, 0), 1e-3f));
    // A t of 2 is held at 1 and a t of -1 at 0. The unclamped version below instead continues at
    // the same rate, from 90 to 180 degrees.
    EXPECT_THAT(Quaternion::Slerp(a, b, 2.0f), SameRotation(b, 1e-3f));
    EXPECT_THAT(Quaternion::Slerp(a, b, -1.0f), SameRotation(a, 1e-3f));
    EXPECT_THAT(Quaternion::SlerpUnclamped(a, b, 2.0f), SameRotation(Quaternion::Euler(0, 180, 0), 1e-2f));
    EXPECT_THAT(Quaternion::Lerp(a, b, 5.0f), SameRotation(b, 1e-3f));
}

TEST(Quaternion, SlerpTakesTheShortArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    const Quaternion bNeg{-b.x, -b.y, -b.z, -b.w};
    // Yaw 350 is the same as -10, so the short arc spans 20 degrees and its middle is no turn. The
    // long way round would pass through yaw 180.
    EXPECT_THAT(Quaternion::Slerp(a, bNeg, 0.5f), SameRotation(Quaternion::Identity(), 1e-3f));
}

TEST(Quaternion, RotateTowardsStepsThenStopsAtTheTarget) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion q = Quaternion::Identity();
    q = Quaternion::RotateTowards(q, target, 30.0f);
    EXPECT_THAT(q, SameRotation(Quaternion::Euler(0, 30, 0), 1e-2f));
    // After the first step 60 degrees remain, and five more steps of 30 are more than enough. The
    // surplus calls show that the rotation holds at the target and does not swing past it.
    for (int i = 0; i < 5; ++i) {
        q = Quaternion::RotateTowards(q, target, 30.0f);
    }
    EXPECT_EQ(q, target);
}

TEST(Quaternion, InverseUndoesAndProductComposes) {
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_THAT(Quaternion::Inverse(q) * q, SameRotation(Quaternion::Identity(), 1e-3f));
    const Vector3 v{1, 2, 3};
    // Turning a vector and then undoing it must return the vector itself, which checks the inverse
    // separately from the product above.
    EXPECT_THAT(Quaternion::Inverse(q) * (q * v), Vec3Near(v, 1e-5f));
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // a * b applies b first.
    EXPECT_THAT((yaw * pitch) * v, Vec3Near(yaw * (pitch * v), 1e-5f));
}

TEST(Quaternion, ToAngleAxisRecoversTheInputs) {
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75.0f, Vector3(0, 0, -1)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    // The axis comes back with its sign, since 75 about -z is not the same turn as 75 about +z.
    EXPECT_THAT(axis, Vec3Near(Vector3(0, 0, -1), 1e-5f));
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // No rotation has no axis of its own, so a fixed unit axis is reported and callers can use it
    // without checking for zero length.
    EXPECT_EQ(axis, Vector3::Right());
}

TEST(Quaternion, NormalizedHasUnitLength) {
    const Quaternion q = Quaternion(1, 2, 3, 4).Normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    // A zero quaternion cannot be divided by its length, so it falls back to the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
