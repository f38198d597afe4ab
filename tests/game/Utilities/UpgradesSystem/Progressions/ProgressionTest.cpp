// Progressions and the scaling operation, read from JSON the way content authors them.
#include "game/Scripts/Utilities/CalculationOperations/ExponentialScalingOperation.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/CubicProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/LinearProgression.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/QuadraticProgression.h"
#include "tests/game/Support/ContentFolder.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fendrel;

namespace {

class ProgressionFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    content_test::ContentFolder content;

    // Stores the JSON as a settings asset, opens the folder and loads the asset as T, so a test
    // goes through the same parsing as content. The result is a reference to the loaded asset, not
    // a copy.
    template <class T>
    const T& Read(const std::string& json) {
        content.AddSettings("asset", json);
        content.Open();
        return *content.Load<T>("asset");
    }
};

TEST_F(ProgressionFixture, LinearUsesTheTableBeforeTheFormula) {
    const auto& p = Read<LinearProgression>(R"({"$type": "LinearProgression", "_a": 2, "_b": 3,
        "_valueForLevels": [{"Key": 5, "Value": 99.5}]})");
    // The formula is a * level + b: 2 * 4 + 3 = 11. For level 5 it would give 13, but the table
    // entry 99.5 takes its place.
    EXPECT_FLOAT_EQ(p.GetProgressionValue(4), 11.0f);
    EXPECT_FLOAT_EQ(p.GetProgressionValue(5), 99.5f);
    EXPECT_FLOAT_EQ(p.GetProgressionValue(0), 3.0f);  // no clamping of levels
    // A negative level goes through the formula as well: 2 * -1 + 3 = 1.
    EXPECT_FLOAT_EQ(p.GetProgressionValue(-1), 1.0f);
}

TEST_F(ProgressionFixture, LinearWithoutTheLevelInTheTableIsTheFormula) {
    const auto& p = Read<LinearProgression>(R"({"$type": "LinearProgression", "_a": 2, "_b": 3})");
    EXPECT_FLOAT_EQ(p.GetProgressionValue(5), 13.0f);
}

TEST_F(ProgressionFixture, QuadraticInTheAuthoredOrder) {
    const auto& p =
        Read<QuadraticProgression>(R"({"$type": "QuadraticProgression", "_a": 1, "_b": 0, "_c": 10})");
    // a * level^2 + b * level + c: 9 + 0 + 10 = 19.
    EXPECT_FLOAT_EQ(p.GetProgressionValue(3), 19.0f);
}

TEST_F(ProgressionFixture, CubicMatchesTheAuthoredPriceTable) {
    // Firepower's price: C(1, 6, 0, 10) with level 2 overridden to 40.
    const auto& p =
        Read<CubicProgression>(R"({"$type": "CubicProgression", "_a": 1, "_b": 6, "_c": 0, "_d": 10,
        "_valueForLevels": [{"Key": 2, "Value": 40}]})");
    // Values for levels 2 to 8. At level 2 the formula alone would give 8 + 24 + 10 = 42, so 40
    // proves the override; at level 3 it gives 27 + 54 + 10 = 91.
    const float expected[] = {40, 91, 170, 285, 442, 647, 906};
    for (int level = 2; level <= 8; ++level) {
        EXPECT_FLOAT_EQ(p.GetProgressionValue(level), expected[level - 2]) << "level " << level;
    }
}

TEST_F(ProgressionFixture, SinglePrecisionInTheStatedOrder) {
    // 0.1 * 3 + 0.2 in float is 0.50000006; a double evaluation would round to 0.5.
    const auto& p = Read<LinearProgression>(R"({"$type": "LinearProgression", "_a": 0.1, "_b": 0.2})");
    const float a = 0.1f;
    const float b = 0.2f;
    // Compared exactly, since EXPECT_FLOAT_EQ tolerates a few units in the last place and would
    // accept 0.5 too.
    EXPECT_EQ(p.GetProgressionValue(3), a * 3.0f + b);
}

TEST_F(ProgressionFixture, ValidatorRejectsNonFiniteCoefficients) {
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is not finite as a
    // float coefficient.
    content.AddSettings("bad", R"({"$type": "LinearProgression", "_a": 1e39, "_b": 0})");
    const auto report = content.Validate();
    EXPECT_FALSE(report.Ok());
}

// A computed price and the whole number it must round to.
struct PriceCase {
    float value;
    int32_t price;
};
class PriceRounding : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceRounding, HalfToEvenThroughDoubleAndSaturating) {
    EXPECT_EQ(engine::Mathf::RoundToInt(GetParam().value), GetParam().price) << GetParam().value;
}

// Halves go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Values beyond int32_t stop
// at its limits and NaN gives 0, cases in which a plain cast would be undefined.
INSTANTIATE_TEST_SUITE_P(Table, PriceRounding,
                         ::testing::Values(PriceCase{12.5f, 12}, PriceCase{13.5f, 14}, PriceCase{2.5f, 2},
                                           PriceCase{-2.5f, -2},
                                           PriceCase{1e10f, std::numeric_limits<int32_t>::max()},
                                           PriceCase{-1e10f, std::numeric_limits<int32_t>::min()},
                                           PriceCase{std::numeric_limits<float>::quiet_NaN(), 0}));

// Adds nothing to its base; it gives the scaling tests a suite name of their own.
class ScalingFixture : public ProgressionFixture {};

TEST_F(ScalingFixture, WithoutTheCurveTheTimeFallsAlongASquare) {
    const auto& s = Read<ExponentialScalingOperation>(
        R"({"$type": "ExponentialScalingOperation", "_minValue": 10, "_maxValue": 20, "_minTime": 0.1, "_maxTime": 1.1})");
    EXPECT_FLOAT_EQ(s.Calculate(10.0f), 1.1f);
    EXPECT_FLOAT_EQ(s.Calculate(20.0f), 0.1f);
    // 15 is halfway, so the remaining share is 0.5 and its square 0.25; that part of the time span
    // 1.1 - 0.1 is added to the minimum. At 10 the share is 1 and at 20 it is 0.
    EXPECT_FLOAT_EQ(s.Calculate(15.0f), 0.1f + 0.25f * 1.0f);
    EXPECT_FLOAT_EQ(s.Calculate(-100.0f), 1.1f);  // below the range
    EXPECT_FLOAT_EQ(s.Calculate(1000.0f), 0.1f);  // above the range
}

TEST_F(ScalingFixture, AnEmptyRangeAlwaysGivesTheLongestTime) {
    const auto& s = Read<ExponentialScalingOperation>(
        R"({"$type": "ExponentialScalingOperation", "_minValue": 5, "_maxValue": 5, "_minTime": 0.2, "_maxTime": 0.9})");
    // With equal bounds the position in the range would be 0 / 0, so the maximum time is returned,
    // even for a value far above the bounds.
    EXPECT_FLOAT_EQ(s.Calculate(5.0f), 0.9f);
    EXPECT_FLOAT_EQ(s.Calculate(500.0f), 0.9f);
}

TEST_F(ScalingFixture, ACurveLeavingTheUnitRangeIsClamped) {
    // A straight curve from 2 at t = 0 to -1 at t = 1: clamped to 1 and 0 at the ends.
    const auto& s = Read<ExponentialScalingOperation>(R"({"$type": "ExponentialScalingOperation",
        "_minValue": 0, "_maxValue": 10, "_minTime": 1, "_maxTime": 3, "_useCurve": true,
        "_curve": [{"time": 0, "value": 2}, {"time": 1, "value": -1}]})");
    // The clamped curve value is the share of the time span: 1 + 1 * (3 - 1) = 3 here and 1 + 0 *
    // 2 = 1 at the other end. Unclamped, the results would be 5 and -1, a negative time.
    EXPECT_FLOAT_EQ(s.Calculate(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(s.Calculate(10.0f), 1.0f);
}

}  // namespace
