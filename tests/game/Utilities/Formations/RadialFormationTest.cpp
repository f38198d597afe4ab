#include "engine/math/PerlinNoise.h"
#include "game/Scripts/Utilities/Formations/RadialFormation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fendreltest {
namespace {

TEST(RadialFormation, TenPointsOverThreeRingsGiveThreeRingsOfThree) {
    fendrel::RadialFormation formation;
    formation.rings = 3;
    formation.radius = 2;
    formation.ringOffset = 1.5f;
    std::vector<engine::Vector3> points;
    formation.EvaluatePoints(points);
    ASSERT_EQ(points.size(), 9u);
    // Without a noise scale every point is shifted by the noise at the origin.
    const float shift = engine::PerlinNoise(0, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const float expected = 2.0f + 1.5f * static_cast<float>(i / 3);
        EXPECT_NEAR(std::hypot(points[i].x - shift, points[i].z - shift), expected, 1e-4f) << i;
        EXPECT_EQ(points[i].y, 0.0f);
    }
    EXPECT_NEAR(points[0].x - shift, 2.0f, 1e-5f);  // each ring starts on the x axis
}

TEST(RadialFormation, NoRingsGiveNoPoints) {
    fendrel::RadialFormation formation;
    formation.rings = 0;
    std::vector<engine::Vector3> points{{1, 1, 1}};
    formation.EvaluatePoints(points);
    EXPECT_TRUE(points.empty());
}

}  // namespace
}  // namespace fendreltest
