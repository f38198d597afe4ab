/*
 * Pins the easing curves to known numbers, so that a change in a formula or a constant shows up as
 * a changed value. A table covers one or more points of most curves, and separate tests cover the
 * bounce, the curves with a second parameter and the constants of Back.
 */
#include "game/Scripts/Game/OscillatorSystem/Easing.h"

#include <gtest/gtest.h>

namespace {

using fendrel::Easing;
using fendrel::EasingFunction;

// One point on one curve; the name serves only the failure message.
struct EaseCase {
    const char* name;
    EasingFunction ease;
    float k;
    float expected;
    float tolerance;
};

class EasingValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingValues, MatchTheTable) {
    const EaseCase& c = GetParam();
    // A tolerance of 0 asks for exact equality, used where a curve must land on its value without
    // rounding, such as an end point that a movement finishes on.
    if (c.tolerance == 0.0f) {
        EXPECT_EQ(c.ease(c.k), c.expected) << c.name << " at " << c.k;
    } else {
        EXPECT_NEAR(c.ease(c.k), c.expected, c.tolerance) << c.name << " at " << c.k;
    }
}

// The in-out power curves mirror about the middle, so 0.75 lies 0.25 from the end: Quadratic gives
// 1 - 2 * 0.25^2 = 0.875 and Quartic 1 - 8 * 0.25^4 = 0.96875.
INSTANTIATE_TEST_SUITE_P(
    Table, EasingValues,
    ::testing::Values(
        // The four the game moves with.
        EaseCase{"Back.InOut", &Easing::Back::InOut, 0.0f, 0.0f, 0.0f},
        EaseCase{"Back.InOut", &Easing::Back::InOut, 0.1f, -0.0375186f, 1e-6f},  // dips below 0
        EaseCase{"Back.InOut", &Easing::Back::InOut, 0.5f, 0.5f, 0.0f},
        EaseCase{"Back.InOut", &Easing::Back::InOut, 0.9f, 1.037519f, 1e-6f},  // overshoots 1
        EaseCase{"Back.InOut", &Easing::Back::InOut, 1.0f, 1.0f, 0.0f},
        EaseCase{"Cubic.InOut", &Easing::Cubic::InOut, 0.5f, 0.5f, 0.0f},
        EaseCase{"Cubic.InOut", &Easing::Cubic::InOut, 0.25f, 0.0625f, 1e-7f},
        EaseCase{"Circular.Out", &Easing::Circular::Out, 0.0f, 0.0f, 0.0f},
        EaseCase{"Circular.Out", &Easing::Circular::Out, 1.0f, 1.0f, 0.0f},
        EaseCase{"Sinusoidal.InOut", &Easing::Sinusoidal::InOut, 0.5f, 0.5f, 1e-7f},
        EaseCase{"Sinusoidal.InOut", &Easing::Sinusoidal::InOut, 1.0f, 1.0f, 0.0f},
        // The in-out elastic has no end-point case: it starts a hair below 0.
        EaseCase{"Elastic.InOut", &Easing::Elastic::InOut, 0.0f, -0.00048828f, 1e-7f},
        EaseCase{"Elastic.In", &Easing::Elastic::In, 0.0f, 0.0f, 0.0f},
        EaseCase{"Elastic.Out", &Easing::Elastic::Out, 1.0f, 1.0f, 0.0f},
        EaseCase{"Exponential.InOut", &Easing::Exponential::InOut, 0.0f, 0.0f, 0.0f},
        EaseCase{"Exponential.InOut", &Easing::Exponential::InOut, 1.0f, 1.0f, 0.0f},
        EaseCase{"Quadratic.InOut", &Easing::Quadratic::InOut, 0.75f, 0.875f, 1e-7f},
        EaseCase{"Quartic.InOut", &Easing::Quartic::InOut, 0.75f, 0.96875f, 1e-7f},
        EaseCase{"Quintic.InOut", &Easing::Quintic::InOut, 0.75f, 0.984375f, 1e-7f},
        EaseCase{"Circular.InOut", &Easing::Circular::InOut, 0.5f, 0.5f, 1e-7f},
        EaseCase{"Bounce.In", &Easing::Bounce::In, 1.0f, 1.0f, 1e-6f},
        EaseCase{"Bounce.InOut", &Easing::Bounce::InOut, 0.5f, 0.5f, 1e-6f},
        EaseCase{"Linear", &Easing::Linear, 1.5f, 1.5f, 0.0f}));  // k is never clamped

TEST(Easing, BounceArcsMeetAtTheirBreakpoints) {
    // Each arc ends where the next begins: 0.75, 0.9375 and 0.984375 at the breakpoints.
    EXPECT_NEAR(Easing::Bounce::Out(0.36363637f), 1.0f, 1e-5f);
    // The arcs touch 1 at 1/2.75, 2/2.75 and 2.5/2.75.
    EXPECT_NEAR(Easing::Bounce::Out(0.72727275f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Bounce::Out(0.90909094f), 1.0f, 1e-5f);
    // Halfway between two touches the curve is at its lowest: 1.5/2.75 dips to 0.75, and the
    // later, shorter arcs dip less.
    EXPECT_NEAR(Easing::Bounce::Out(0.54545456f), 0.75f, 1e-6f);
    EXPECT_NEAR(Easing::Bounce::Out(0.8181818f), 0.9375f, 1e-6f);
    EXPECT_NEAR(Easing::Bounce::Out(0.95454544f), 0.984375f, 1e-6f);
    EXPECT_EQ(Easing::Bounce::Out(1.0f), 1.0f);
}

// The power multiplies the whole curve, its end included: 0.75 * 0.5 = 0.375 in the first dip, and
// a power of 0.5 finishes at 0.5 rather than 1.
TEST(Easing, OutPowerScalesEveryArc) {
    EXPECT_FLOAT_EQ(Easing::Bounce::OutPower(0.2f, 1.0f), Easing::Bounce::Out(0.2f));
    EXPECT_FLOAT_EQ(Easing::Bounce::OutPower(0.54545456f, 0.5f), 0.375f);
    EXPECT_FLOAT_EQ(Easing::Bounce::OutPower(1.0f, 0.5f), 0.5f);
}

// The values fit c * 2k(1 - k) + k^2: at k = 0.5 that is 0.25 + 0.5c, and at k = 1 the bend drops
// out, whatever c is.
TEST(Easing, BezierBendsTheQuadratic) {
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.5f, 0.0f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.5f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(1.0f, 3.0f), 1.0f);
}

// Compared exactly on purpose: a double 1.70158 is not equal to 1.70158f, so widening the type
// would fail here.
TEST(Easing, BackConstantsAreSinglePrecision) {
    EXPECT_EQ(Easing::Back::s, 1.70158f);
    EXPECT_EQ(Easing::Back::s2, 2.5949094f);
}

}  // namespace
