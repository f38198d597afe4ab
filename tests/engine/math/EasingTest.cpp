/*
 * Checks the easing functions through one Evaluate call whose two optional parameters change
 * meaning with the ease. For Back the first is the overshoot, for the Flash family it is the
 * number of flashes, and the second is the period for Elastic or the decay for Flash. One group of
 * tests runs over every ease in a list, a table compares single points with known values, and the
 * rest vary the parameters.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Easing.h"

namespace engine {
namespace {

// Kept by hand: an ease added to the enum is covered by the endpoint and name tests only once it
// is listed here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash};

// Picks out the eases whose end value depends on the flash count, since an even count finishes
// back at 0 and would break the endpoint check.
bool IsFlash(Ease e) {
    return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        // Flash eases end on 1 after an odd number of flashes.
        const float overshoot = IsFlash(e) ? 3.0f : kDefaultOvershoot;
        EXPECT_NEAR(Evaluate(e, 0.0f, overshoot), 0.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f, overshoot), 1.0f, 1e-6f) << EaseName(e);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float value;
};
void PrintTo(const MidCase& c, std::ostream* os) {
    *os << EaseName(c.ease) << "(" << c.t << ")";
}

class EaseKnownValues : public ::testing::TestWithParam<MidCase> {};

// Leaves both optional parameters at their defaults, so a change to a default shows up in the Back
// or Elastic rows.
TEST_P(EaseKnownValues, MatchesTheFormula) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().value, 1e-5f)
        << EaseName(GetParam().ease);
}

// Several rows mirror each other, as the In form equals 1 minus the Out form at 1 - t: OutBounce
// gives 0.765625 at 0.5 and InBounce 0.234375. In InOutCubic, 0.75 lies in the second half, so the
// value is 1 - 0.5³ / 2 = 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseKnownValues,
    ::testing::Values(MidCase{Ease::Linear, 0.3f, 0.3f}, MidCase{Ease::InQuad, 0.5f, 0.25f},
                      MidCase{Ease::OutQuad, 0.5f, 0.75f}, MidCase{Ease::InOutQuad, 0.25f, 0.125f},
                      MidCase{Ease::InCubic, 0.5f, 0.125f}, MidCase{Ease::OutCubic, 0.5f, 0.875f},
                      MidCase{Ease::InOutCubic, 0.75f, 0.9375f}, MidCase{Ease::InQuart, 0.5f, 0.0625f},
                      MidCase{Ease::OutQuint, 0.5f, 0.96875f}, MidCase{Ease::InOutSine, 0.5f, 0.5f},
                      MidCase{Ease::InSine, 0.5f, 0.29289322f}, MidCase{Ease::InExpo, 0.5f, 0.03125f},
                      MidCase{Ease::OutExpo, 0.5f, 0.96875f}, MidCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      MidCase{Ease::InOutCirc, 0.25f, 0.0669873f}, MidCase{Ease::InBack, 0.5f, -0.0876975f},
                      MidCase{Ease::OutBack, 0.5f, 1.0876975f}, MidCase{Ease::InOutBack, 0.5f, 0.5f},
                      MidCase{Ease::OutBounce, 0.5f, 0.765625f}, MidCase{Ease::OutBounce, 0.2f, 0.3025f},
                      MidCase{Ease::InBounce, 0.5f, 0.234375f}, MidCase{Ease::InOutBounce, 0.5f, 0.5f},
                      MidCase{Ease::OutElastic, 0.5f, 0.97836626f},
                      MidCase{Ease::InElastic, 0.5f, -0.05288374f}, MidCase{Ease::InOutElastic, 0.5f, 0.5f}));

TEST(Ease, BackOvershootIsTheParameter) {
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: cubic
    // A larger overshoot dips further below zero near the start: with t² * ((s + 1) * t - s) at
    // 0.3, s = 3 gives -0.162 and s = 1 gives -0.036.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f, 1.0f));
}

TEST(Ease, ElasticPeriodChangesTheWave) {
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f), Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.6f));
    // A period of 0 stands for the default and yields the same value as 0.3, which avoids a
    // division by zero in the wave.
    EXPECT_EQ(Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.0f), Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f));
}

TEST(Ease, FlashGoesBackAndForthCountTimes) {
    // Two flashes: up over the first half, back down over the second.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.75f, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-6f);
    // The shaped variants share the turning points.
    for (Ease e : {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        EXPECT_NEAR(Evaluate(e, 0.5f, 2.0f), 1.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f, 2.0f), 0.0f, 1e-6f) << EaseName(e);
    }
    // At 0.25 the first of two flashes is half done. InFlash squares that to 0.25, and OutFlash
    // mirrors it to 0.75, where the plain Flash gives 0.5.
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.25f, 2.0f), 0.25f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 0.25f, 2.0f), 0.75f, 1e-6f);
}

TEST(Ease, FlashDecayShrinksLaterFlashesButKeepsTheEnds) {
    // Three flashes ending high; decay 1 pulls the trough of the second flash up toward 1.
    const float balanced = Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f, 0.0f);
    const float decayed = Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f, 1.0f);
    // With three flashes the value peaks at 1/3, returns to 0 at 2/3 and ends on a peak at 1, so
    // 2/3 is where decay shows most clearly.
    EXPECT_NEAR(balanced, 0.0f, 1e-6f);
    EXPECT_GT(decayed, 0.5f);
    // Decay must not move the ends, or a finished animation would stop short of its target.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.0f, 3.0f, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 3.0f, 1.0f), 1.0f, 1e-6f);
    // Negative decay starts weak: the first peak falls short of 1.
    EXPECT_LT(Evaluate(Ease::Flash, 1.0f / 3.0f, 3.0f, -1.0f), 0.5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 3.0f, -1.0f), 1.0f, 1e-6f);
}

TEST(Ease, NamesRoundTrip) {
    for (Ease e : kAll) {
        ASSERT_TRUE(EaseFromName(EaseName(e)).has_value()) << EaseName(e);
        // The round trip also requires names to be unique, since two eases sharing one could not
        // both be found again.
        EXPECT_EQ(*EaseFromName(EaseName(e)), e);
    }
    // Lookup ignores case but needs the whole name, so a longer word that starts with a valid name
    // is refused.
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_FALSE(EaseFromName("OutQuadratic").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace engine
