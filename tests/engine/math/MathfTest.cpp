/*
 * Pins down the edge behaviour of the scalar math helpers: NaN handling, ties in rounding,
 * saturation on conversion, angle wrapping, interpolation limits and damped motion. Most checks
 * are single calls with hand-computed results; rounding and angle differences run from tables of
 * cases through parameterised fixtures. The damping tests instead simulate frames, feeding the
 * returned position and the updated velocity into the next call. That velocity is the one piece of
 * state carried between calls, and the caller owns it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Mathf, MaxAndMinLetANaNInTheFirstArgumentLose) {
    // Comparisons with NaN are false, so a selection such as a > b ? a : b falls through to the
    // second argument. Swapping the arguments therefore changes the result, and callers can rely
    // on which side loses.
    EXPECT_EQ(Mathf::Max(kNaN, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Min(kNaN, 0.0f), 0.0f);
    EXPECT_TRUE(std::isnan(Mathf::Max(0.0f, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Min(0.0f, kNaN)));
    // Folding from the left with the pairwise rule, 1 against NaN gives NaN, NaN against 3 gives
    // 3, and 3 against 2 stays 3.
    EXPECT_EQ(Mathf::Max({1.0f, kNaN, 3.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Min({4, -2, 7}), -2);
    // An empty list has no maximum, so it yields 0 instead of reading a first element.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, ClampPassesNaNThrough) {
    EXPECT_TRUE(std::isnan(Mathf::Clamp(kNaN, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
    EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive although its sign bit is set.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

struct RoundCase {
    float in;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.in;
}

class MathfRoundToInt : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRoundToInt, RoundsHalfToEven) {
    // The integer and float versions share one table, so they cannot drift apart on ties.
    EXPECT_EQ(Mathf::RoundToInt(GetParam().in), GetParam().expected);
    EXPECT_EQ(Mathf::Round(GetParam().in), static_cast<float>(GetParam().expected));
}

// Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. 2.4999998f sits one float step below
// the tie and must also give 2. For -0.5 a float result of -0.0 would pass, since it compares
// equal to 0.
INSTANTIATE_TEST_SUITE_P(Table, MathfRoundToInt,
                         ::testing::Values(RoundCase{2.5f, 2}, RoundCase{3.5f, 4}, RoundCase{-2.5f, -2},
                                           RoundCase{-3.5f, -4}, RoundCase{0.5f, 0}, RoundCase{1.5f, 2},
                                           RoundCase{2.4999998f, 2}, RoundCase{-0.5f, 0}));

TEST(Mathf, FloatToIntConversionsSaturate) {
    // A plain cast of an out-of-range float or a NaN to int is undefined behaviour in C++, so the
    // limits and the 0 for NaN have to be produced explicitly.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(kInf), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-kInf), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    // The largest float below 2^31 still converts exactly.
    EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);
}

TEST(Mathf, SaturatingConversionsTruncateAndClamp) {
    EXPECT_EQ(Mathf::SaturateToInt32(1e20), INT32_MAX);
    EXPECT_EQ(Mathf::SaturateToInt32(-std::numeric_limits<double>::infinity()), INT32_MIN);
    EXPECT_EQ(Mathf::SaturateToInt32(std::nan("")), 0);
    EXPECT_EQ(Mathf::SaturateToInt32(-2.9), -2);
    // These two inputs lie beyond the int32 limits but truncate onto them, so the limit is the
    // right answer whether the value is clamped or cut.
    EXPECT_EQ(Mathf::SaturateToInt32(2147483647.5), INT32_MAX);
    EXPECT_EQ(Mathf::SaturateToInt32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(Mathf::SaturateToInt64(1e30), INT64_MAX);
    EXPECT_EQ(Mathf::SaturateToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(Mathf::SaturateToInt64(std::nan("")), 0);
    // The literal is 2^53 + 1, which a double cannot hold. It becomes 2^53 before the call, hence
    // the smaller expected value.
    EXPECT_EQ(Mathf::SaturateToInt64(9007199254740993.0), 9007199254740992);
    // 2^63 is not representable in int64: it clamps rather than wrapping.
    EXPECT_EQ(Mathf::SaturateToInt64(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(SaturateCast<int32_t>(int64_t{5'000'000'000}), INT32_MAX);
    EXPECT_EQ(SaturateCast<int32_t>(int64_t{-5'000'000'000}), INT32_MIN);
    // Wrapping would give 252 here; a negative value goes to the unsigned minimum instead.
    EXPECT_EQ(SaturateCast<uint8_t>(-4), 0);
    // The source is unsigned and the target signed, so the range check must not go through a
    // signed conversion that changes the value.
    EXPECT_EQ(SaturateCast<int32_t>(uint64_t{1} << 40), INT32_MAX);
}

TEST(Mathf, SinglePrecisionKeepsTheFloatResult) {
    // 1.3f * 10 rounds to exactly 13 in float (but not in double), so the floor differs.
    const float x = 1.3f;
    EXPECT_EQ(Mathf::FloorToInt(x * 10.0f - 10.0f), 3);
    // In double the product stays near 12.9999995, so taking away 10 leaves just under 3 and the
    // floor is 2.
    EXPECT_EQ(static_cast<int>(std::floor(static_cast<double>(x) * 10.0 - 10.0)), 2);
}

struct AngleCase {
    float current, target, delta;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.current << " to " << c.target;
}

class MathfDeltaAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathfDeltaAngle, TakesTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(GetParam().current, GetParam().target), GetParam().delta);
}

// Results lie above -180 and up to 180. From 0 to 190 the raw difference of 190 passes 180, so 360
// comes off and -170 remains; an exact half turn stays positive, also from -90 to 90.
INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngle,
                         ::testing::Values(AngleCase{350, 10, 20}, AngleCase{10, 350, -20},
                                           AngleCase{0, 180, 180}, AngleCase{0, 190, -170},
                                           AngleCase{720, 30, 30}, AngleCase{-90, 90, 180},
                                           AngleCase{45, 45, 0}));

TEST(Mathf, RepeatAndPingPongWrap) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // Wrapping goes upward for negatives, -0.5 + 3 = 2.5, where std::fmod would keep the sign and
    // return -0.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2.0f), 1.5f);
    // The wave has period 4: 5 wraps to 1, still on the rising half, so the result is 1. An input
    // of -1 wraps to 3 on the falling half, and 4 - 3 is also 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(Mathf, LerpClampsAndInverseLerpGuardsEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero, so the result is fixed at 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // With t = 0.25, t * t * (3 - 2t) is 0.0625 * 2.5 = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.4f), 0.4f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.4f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.4f), -0.4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The remaining 20 degrees fit in the step of 30, so the target comes back as given, 10 and
    // not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, ApproximatelyToleratesRelativeError) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance shrinks with the operands, so even a tiny nonzero value differs from zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowIsEvaluatedInDoubleAndRoundedOnce) {
    const float l = 1.1f;
    EXPECT_EQ(Mathf::Pow(l, 3.0f), static_cast<float>(std::pow(static_cast<double>(l), 3.0)));
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    float x = 0.0f;
    float velocity = 0.0f;
    float previous = x;
    for (int i = 0; i < 600; ++i) {
        // The velocity is read and rewritten by each call, so it must live outside the loop;
        // resetting it would restart the motion on every frame.
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f) << "step " << i;
        ASSERT_GE(x, previous) << "step " << i;
        previous = x;
    }
    // The float recurrence settles a few ulps short of the target rather than on it.
    EXPECT_NEAR(x, 10.0f, 1e-5f);
    EXPECT_NEAR(velocity, 0.0f, 1e-4f);
}

TEST(MathfSmoothDamp, AStepThatWouldPassTheTargetLandsOnIt) {
    // Rushing in at 1000 units/s, one long step would carry it 0.38 past the target.
    float velocity = 1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.1f, 1.0f), 10.0f);
    // Landing on the target also clears the velocity, otherwise the next call would carry on past
    // it.
    EXPECT_EQ(velocity, 0.0f);
    float backward = -1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, -10.0f, backward, 0.1f, 1.0f), -10.0f);
    EXPECT_EQ(backward, 0.0f);
}

TEST(MathfSmoothDamp, ReachesAboutHalfWayInHalfTheSmoothTime) {
    // Critically damped with omega = 2 / smoothTime: x(t) = 1 - (1 + wt) e^(-wt); at t = smoothTime
    // that is 1 - 3 e^-2 = 0.594.
    float x = 0.0f;
    float velocity = 0.0f;
    // Thirty steps of 1/60 s add up to 0.5 s, one full smooth time.
    for (int i = 0; i < 30; ++i) {
        x = Mathf::SmoothDamp(x, 1.0f, velocity, 0.5f, 1.0f / 60.0f);
    }
    EXPECT_NEAR(x, 0.594f, 0.01f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheChange) {
    float x = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // The simulated time is one second, so a limit of 2 units per second allows about 2 units
        // of travel; the upper bound below leaves a little slack.
        x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.3f, 1.0f / 60.0f, 2.0f);
    }
    EXPECT_LE(x, 2.05f);
    EXPECT_GT(x, 1.0f);
}

TEST(MathfSmoothDamp, CarriesVelocityAcrossCalls) {
    float velocity = 5.0f;
    const float x = Mathf::SmoothDamp(0.0f, 0.0f, velocity, 0.3f, 1.0f / 60.0f);
    // Already at the target but moving: it coasts past and comes back later, never NaN.
    EXPECT_GT(x, 0.0f);
    EXPECT_GT(velocity, 0.0f);
    float still = 0.0f;
    // A zero time step must leave position and velocity finite and unchanged, although a velocity
    // derived from distance over time would be 0 / 0.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, still, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(MathfSmoothDamp, ZeroSmoothTimeIsClampedNotDividedBy) {
    float velocity = 0.0f;
    const float x = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace engine
