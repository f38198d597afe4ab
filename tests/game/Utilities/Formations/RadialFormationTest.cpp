/*
 * Checks where a radial formation puts its points and that the formation renderer draws one box at
 * each of them. The first tests call EvaluatePoints directly and compare distances from the
 * centre. The last puts both components on one object, catches the drawn edges through the line
 * drawer and works back from them to the box centres.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/PerlinNoise.h"
#include "game/Scripts/Utilities/DebugDrawUtilities.h"
#include "game/Scripts/Utilities/Formations/FormationRenderer.h"
#include "game/Scripts/Utilities/Formations/RadialFormation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fendreltest {
namespace {

// The points are shared out evenly in whole numbers: 10 over 3 rings gives 3 per ring, and the one
// left over is dropped, hence 9.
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
        // The integer division i / 3 gives the ring: points 0 to 2 lie at 2, points 3 to 5 at 3.5
        // and points 6 to 8 at 5.
        const float expected = 2.0f + 1.5f * static_cast<float>(i / 3);
        EXPECT_NEAR(std::hypot(points[i].x - shift, points[i].z - shift), expected, 1e-4f) << i;
        EXPECT_EQ(points[i].y, 0.0f);
    }
    EXPECT_NEAR(points[0].x - shift, 2.0f, 1e-5f);  // each ring starts on the x axis
}

TEST(RadialFormation, NoRingsGiveNoPoints) {
    fendrel::RadialFormation formation;
    formation.rings = 0;
    // The list starts with a point in it to show that EvaluatePoints replaces the content and does
    // not append.
    std::vector<engine::Vector3> points{{1, 1, 1}};
    formation.EvaluatePoints(points);
    EXPECT_TRUE(points.empty());
}

TEST(FormationRenderer, DrawsABoxAtEachPointOfTheFormationOnItsObject) {
    engine::Engine engine;
    std::vector<engine::Vector3> corners;
    fendrel::DebugDrawUtilities::SetLineDrawer([&](engine::Vector3 a, engine::Vector3 b, engine::Color,
                                                   float) { corners.push_back((a + b) * 0.5f); });
    engine::GameObject& go = engine::GameObject::Create("Squad");
    go.GetTransform().SetPosition({10, 0, 20});
    auto& formation = go.AddComponent<fendrel::RadialFormation>();
    formation.amount = 4;
    formation.radius = 3;
    formation.noise = 0;
    auto& renderer = go.AddComponent<fendrel::FormationRenderer>();
    renderer.SetGizmo({0.5f, 0.5f, 0.5f}, engine::Color::White());
    renderer.DrawGizmos();
    // The drawer refers to the local list, so it is removed before the first assertion that could
    // leave the test early.
    fendrel::DebugDrawUtilities::SetLineDrawer(nullptr);
    ASSERT_EQ(corners.size(), 4u * 12u);
    // The twelve edge midpoints of a box average to its centre: the point plus the object.
    std::vector<engine::Vector3> points;
    formation.EvaluatePoints(points);
    for (size_t box = 0; box < 4; ++box) {
        engine::Vector3 sum;
        for (size_t e = 0; e < 12; ++e) {
            sum = sum + corners[box * 12 + e];
        }
        const engine::Vector3 centre = sum * (1.0f / 12.0f);
        const engine::Vector3 expected = points[box] + engine::Vector3(10, 0, 20);
        EXPECT_NEAR(centre.x, expected.x, 1e-4f) << box;
        EXPECT_NEAR(centre.z, expected.z, 1e-4f) << box;
    }
}

}  // namespace
}  // namespace fendreltest
