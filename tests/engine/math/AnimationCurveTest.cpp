/*
 * Checks keyframe curves: Hermite interpolation between keys, clamping outside them, and the
 * ordered key list behind both. A Keyframe is written as time, value, incoming tangent and
 * outgoing tangent, which is the order to keep in mind when reading the tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

// Rises from 0 with slope 1 and comes back to 0 with slope -1 over two seconds.
AnimationCurve Hump() {
    return AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, -1, 0}});
}

TEST(AnimationCurve, EvaluatesToTheKeysAtTheirTimes) {
    const AnimationCurve c({Keyframe{0, 1, 0, 3}, Keyframe{1, 4, -2, 5}, Keyframe{3, -2, 7, 0}});
    // Compared exactly, since the uneven tangents must have no effect at the key times themselves.
    EXPECT_EQ(c.Evaluate(0), 1.0f);
    EXPECT_EQ(c.Evaluate(1), 4.0f);
    EXPECT_EQ(c.Evaluate(3), -2.0f);
}

struct HermiteCase {
    float time, value;
};
void PrintTo(const HermiteCase& c, std::ostream* os) {
    *os << "t=" << c.time;
}

class AnimationCurveHermite : public ::testing::TestWithParam<HermiteCase> {};

TEST_P(AnimationCurveHermite, UsesTangentsScaledBySegmentLength) {
    // h10 * m0 + h11 * m1 with m0 = 1 * 2 and m1 = -1 * 2.
    EXPECT_NEAR(Hump().Evaluate(GetParam().time), GetParam().value, 1e-6f);
}

// At time 0.5 the position in the segment is 0.25, giving h10 = 0.140625 and h11 = -0.046875.
// Times 2 and -2 these add up to 0.28125 + 0.09375 = 0.375. Without the scaling by length the
// result would be half that.
INSTANTIATE_TEST_SUITE_P(Table, AnimationCurveHermite,
                         ::testing::Values(HermiteCase{0.5f, 0.375f}, HermiteCase{1.0f, 0.5f},
                                           HermiteCase{1.5f, 0.375f}));

TEST(AnimationCurve, ClampsBeforeTheFirstAndAfterTheLastKey) {
    const AnimationCurve c = AnimationCurve::Linear(1, 10, 2, 20);
    EXPECT_EQ(c.Evaluate(-5), 10.0f);
    EXPECT_EQ(c.Evaluate(99), 20.0f);
    EXPECT_NEAR(c.Evaluate(1.25f), 12.5f, 1e-5f);
    // NaN compares false with every key time, so it needs a defined result: the first key's value.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve one;
    one.AddKey(3, 7);
    EXPECT_EQ(one.Evaluate(-1), 7.0f);
    EXPECT_EQ(one.Evaluate(10), 7.0f);
    // Equal start and end times collapse into one key, as two keys may not share a time.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve c({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 0, 0, 0}});
    // The step lasts right up to the next key, which then takes over exactly at its own time. The
    // following segment has finite tangents and interpolates as usual.
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_LT(c.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends the curve is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.4f), 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 0), 0);
    // The result is the index where the key landed. Time 0 goes in front of time 2, and time 1
    // then lands between them at index 1. The duplicate returns -1 and leaves the stored value at
    // 0.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 0), 1);
    EXPECT_EQ(c.AddKey(1, 9), -1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Keys()[1].value, 0.0f);
    EXPECT_EQ(c.Keys()[2].time, 2.0f);
    c.RemoveKey(0);
    EXPECT_EQ(c.Keys().front().time, 1.0f);
}

}  // namespace
}  // namespace engine
