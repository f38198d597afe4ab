#include "game/Scripts/Utilities/ControllerUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;
using fendrel::ControllerUtilities;

namespace {

struct InterceptCase {
    const char* name;
    float shotSpeed;
    Vector3 p;
    Vector3 v;
    float expected;
};
class InterceptTime : public ::testing::TestWithParam<InterceptCase> {};

TEST_P(InterceptTime, MeetsTheTargetOrAimsAtItsPresentPosition) {
    const InterceptCase& c = GetParam();
    const float t = ControllerUtilities::FirstOrderInterceptTime(c.shotSpeed, c.p, c.v);
    EXPECT_FALSE(std::isnan(t)) << c.name;
    EXPECT_NEAR(t, c.expected, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, InterceptTime,
                         ::testing::Values(
                             // Moving away faster than the shot: no meeting, aim where it is.
                             InterceptCase{"receding faster", 5.0f, {0, 0, 10}, {0, 0, 10}, 0.0f},
                             InterceptCase{"standing still", 5.0f, {0, 0, 10}, {0.01f, 0, 0}, 0.0f},
                             // Head-on: 10 apart, closing at 5 + 5.
                             InterceptCase{"head-on", 5.0f, {0, 0, 10}, {0, 0, -5}, 1.0f},
                             // Crossing at right angles: |p + v t| = s t -> 100 + 9 t^2 = 25 t^2 -> t = 2.5.
                             InterceptCase{"crossing", 5.0f, {0, 0, 10}, {3, 0, 0}, 2.5f},
                             // Shot and target equally fast, target moving across the line of sight: p.v = 0
                             // divides 0 into -|p|^2, which must come out as "no meeting", not NaN.
                             InterceptCase{"equal speed across", 5.0f, {0, 0, 10}, {5, 0, 0}, 0.0f},
                             InterceptCase{"equal speed at the shooter", 5.0f, {0, 0, 0}, {5, 0, 0}, 0.0f},
                             // Equal speed, target coming straight in: t = |p|^2 / (2 |p| |v|) = 1.
                             InterceptCase{"equal speed head-on", 5.0f, {0, 0, 10}, {0, 0, -5}, 1.0f}));

TEST(FirstOrderIntercept, AimsAheadOfACrossingTarget) {
    const Vector3 aim =
        ControllerUtilities::FirstOrderIntercept({0, 0, 0}, {0, 0, 0}, 5.0f, {0, 0, 10}, {3, 0, 0});
    EXPECT_NEAR(aim.x, 7.5f, 1e-4f);
    EXPECT_NEAR(aim.z, 10.0f, 1e-4f);
}

TEST(FirstOrderIntercept, DegenerateCaseGivesAFiniteAimPoint) {
    const Vector3 aim =
        ControllerUtilities::FirstOrderIntercept({0, 0, 0}, {0, 0, 0}, 5.0f, {0, 0, 10}, {5, 0, 0});
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z));
    EXPECT_EQ(aim, Vector3(0, 0, 10));
}

TEST(MoveTo, StepsAtMostSpeedTimesDeltaThenClamps) {
    EXPECT_FLOAT_EQ(ControllerUtilities::MoveTo(0.0f, 1.0f, 2.0f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(ControllerUtilities::MoveTo(0.9f, 5.0f, 100.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ControllerUtilities::MoveTo(0.5f, -5.0f, 100.0f, 1.0f, -1.0f, 1.0f), -1.0f);
}

TEST(Scale6, ScalesEachSignByItsOwnFactor) {
    const Vector3 r = ControllerUtilities::Scale6({2, -2, 0}, 3, 5, 7, 11, 13, 17);
    EXPECT_EQ(r, Vector3(6, -22, 0));
}

TEST(TransformAngle, HalfTheFieldOfViewReachesTheScreenEdge) {
    EXPECT_NEAR(ControllerUtilities::TransformAngle(30.0f, 60.0f, 1000.0f), 500.0f, 0.01f);
}

}  // namespace
