/*
 * Tests two ways of fading an object with distance, where alpha falls from 1 at a start distance
 * to 0 at an end distance. The static AlphaAt functions are checked against tables of numbers, and
 * scene tests then run engine frames and read the alpha back from the renderer's material.
 * FadeByDistance measures to an object found by name, FadeMaterial to the camera tagged
 * MainCamera.
 */
#include "game/LevelArt/FadeByDistance.h"
#include "game/LevelArt/FadeMaterial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using fendrel::FadeByDistance;
using fendrel::FadeMaterial;

struct AlphaCase {
    float d;
    float expected;
};

class FadeByDistanceAlpha : public ::testing::TestWithParam<AlphaCase> {};
TEST_P(FadeByDistanceAlpha, IsLinearBetweenTheDefaults) {
    EXPECT_FLOAT_EQ(FadeByDistance::AlphaAt(GetParam().d, 2.0f, 10.0f), GetParam().expected);
}
// With limits 2 and 10, a distance of 6 gives (10 - 6) / (10 - 2) = 0.5. The other rows sit on the
// limits or beyond them, where alpha must stay clamped to 1 or 0.
INSTANTIATE_TEST_SUITE_P(Table, FadeByDistanceAlpha,
                         ::testing::Values(AlphaCase{6.0f, 0.5f}, AlphaCase{1.0f, 1.0f},
                                           AlphaCase{2.0f, 1.0f}, AlphaCase{10.0f, 0.0f},
                                           AlphaCase{40.0f, 0.0f}));

class FadeMaterialAlpha : public ::testing::TestWithParam<AlphaCase> {};
TEST_P(FadeMaterialAlpha, FadesOutBetweenStartAndEnd) {
    EXPECT_FLOAT_EQ(FadeMaterial::AlphaAt(GetParam().d, 50.0f, 75.0f), GetParam().expected);
}
// With limits 50 and 75, a distance of 62.5 gives (75 - 62.5) / 25 = 0.5.
INSTANTIATE_TEST_SUITE_P(Table, FadeMaterialAlpha,
                         ::testing::Values(AlphaCase{62.5f, 0.5f}, AlphaCase{100.0f, 0.0f},
                                           AlphaCase{50.0f, 1.0f}, AlphaCase{10.0f, 1.0f}));

// When both limits are equal the linear formula would divide by zero, so the result must be
// decided without it. A distance beyond the shared limit gives 0, and for FadeMaterial a distance
// exactly on it still counts as near and gives 1.
TEST(Fades, EqualDistancesGiveZeroInsteadOfNaN) {
    EXPECT_EQ(FadeByDistance::AlphaAt(5.0f, 4.0f, 4.0f), 0.0f);
    EXPECT_EQ(FadeMaterial::AlphaAt(60.0f, 50.0f, 50.0f), 0.0f);
    EXPECT_EQ(FadeMaterial::AlphaAt(50.0f, 50.0f, 50.0f), 1.0f);
}

class FadeScene : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(FadeScene, BothFadesWithoutARendererReportOnceAndStop) {
    engine::GameObject& go = engine::GameObject::Create("Pylon");
    auto& byDistance = go.AddComponent<FadeByDistance>();
    auto& toCamera = go.AddComponent<FadeMaterial>();
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(byDistance.Enabled());
    EXPECT_FALSE(toCamera.Enabled());
    // One error from each of the two components over three frames; a component that kept trying
    // would push the count higher.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Renderer component not found on Pylon"));
}

TEST_F(FadeScene, FadeByDistanceFollowsTheNamedTarget) {
    // The name is what links the two objects: no reference to the target is handed to the
    // component.
    engine::GameObject& target = engine::GameObject::Create("FadeTarget");
    engine::GameObject& go = engine::GameObject::Create("Cloud");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>());
    go.AddComponent<FadeByDistance>();
    target.GetTransform().SetPosition(engine::Vector3(0, 0, 6));
    engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->MainColor().a, 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Found 'FadeTarget' at /FadeTarget"));
}

TEST_F(FadeScene, FadeMaterialMeasuresToTheMainCamera) {
    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    // The cloud is left where it was created and the camera stands 62.5 away, the halfway distance
    // from the table above.
    cam.GetTransform().SetPosition(engine::Vector3(0, 0, -62.5f));
    engine::GameObject& go = engine::GameObject::Create("Cloud");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>());
    go.AddComponent<FadeMaterial>();
    engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->MainColor().a, 0.5f);
    EXPECT_TRUE(renderer.GetMaterial()->IsTransparent());
}

}  // namespace
