// The sky and the ambient light lit materials receive; the sun lit materials take.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

std::shared_ptr<Material> Sky(Color top, Color horizon, Color bottom) {
    auto sky = Material::Create(ShaderKind::Sky, "sky");
    sky->SetColor("_TopColor", top);
    sky->SetColor("_HorizonColor", horizon);
    sky->SetColor("_BottomColor", bottom);
    return sky;
}

// Alpha is not compared, so a wrong alpha passes here.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
}

TEST(RenderSettings, AmbientFollowsTheSkyWhenItIsSet) {
    Engine engine;
    RenderSettings::SetSkybox(Sky({0.3f, 0.6f, 0.9f}, {0.9f, 0.9f, 0.9f}, {0.0f, 0.3f, 0.0f}));
    // The ambient is the plain mean of the three sky colours, channel by channel: red (0.3 + 0.9 +
    // 0) / 3 = 0.4, green (0.6 + 0.9 + 0.3) / 3 = 0.6, blue (0.9 + 0.9 + 0) / 3 = 0.6.
    ExpectColor(RenderSettings::AmbientLight(), {0.4f, 0.6f, 0.6f});
    RenderSettings::SetSkybox(Sky({1, 0, 0}, {1, 0, 0}, {1, 0, 0}));
    ExpectColor(RenderSettings::AmbientLight(), {1, 0, 0});
}

TEST(RenderSettings, EditedSkyColoursTakeEffectOnUpdateEnvironment) {
    Engine engine;
    auto sky = Sky({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    RenderSettings::SetSkybox(sky);
    sky->SetColor("_HorizonColor", {0.9f, 0.6f, 0.3f});
    // Still black: editing the material that is already the sky does not recompute the ambient by
    // itself.
    ExpectColor(RenderSettings::AmbientLight(), {0, 0, 0});
    DynamicGI::UpdateEnvironment();
    ExpectColor(RenderSettings::AmbientLight(), {0.3f, 0.2f, 0.1f});
    // Intensity scales the result without another UpdateEnvironment: 0.3 becomes 0.6.
    RenderSettings::SetAmbientIntensity(2);
    ExpectColor(RenderSettings::AmbientLight(), {0.6f, 0.4f, 0.2f});
}

TEST(RenderSettings, FlatAmbientIgnoresTheSky) {
    Engine engine;
    RenderSettings::SetAmbientLight({0.1f, 0.2f, 0.3f});
    RenderSettings::SetSkybox(Sky({1, 1, 1}, {1, 1, 1}, {1, 1, 1}));
    // No mode was set here, so setting an ambient colour must itself switch to Flat.
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Flat);
    ExpectColor(RenderSettings::AmbientLight(), {0.1f, 0.2f, 0.3f});
    RenderSettings::SetAmbientMode(AmbientMode::Skybox);
    // The white sky set while the mode was Flat was kept, and counts once the mode is Skybox.
    ExpectColor(RenderSettings::AmbientLight(), {1, 1, 1});
}

TEST(RenderSettings, ANonSkyMaterialIsRefused) {
    Engine engine;
    LogCapture log;
    auto sky = Sky({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    RenderSettings::SetSkybox(sky);
    // A refused material must leave the earlier sky in place, and the error has to name the
    // offender.
    RenderSettings::SetSkybox(Material::Create(ShaderKind::Lit, "Box paint"));
    EXPECT_EQ(RenderSettings::Skybox(), sky);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Box paint"));
    // Null is not refused: it is the way to remove the sky.
    RenderSettings::SetSkybox(nullptr);
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
}

TEST(RenderSettings, LitMaterialsTakeTheBrightestEnabledLight) {
    Engine engine;
    // With no light in the scene the lighting is black.
    EXPECT_EQ(engine.Service<RenderSystem>().CurrentLighting().color, Color::Black());
    GameObject& a = GameObject::Create("Fill");
    a.GetTransform().SetEulerAngles({90, 0, 0});
    a.AddComponent<Light>().SetIntensity(0.5f);
    GameObject& b = GameObject::Create("Sun");
    // A yaw of 90 degrees turns forward from +z to +x.
    b.GetTransform().SetEulerAngles({0, 90, 0});
    Light& sun = b.AddComponent<Light>();
    sun.SetColor({1, 0.5f, 0});
    sun.SetIntensity(2);
    Lighting l = engine.Service<RenderSystem>().CurrentLighting();
    // The colour comes already multiplied by intensity: {1, 0.5, 0} times 2.
    ExpectColor(l.color, {2, 1, 0});
    EXPECT_NEAR(l.direction.x, 1.0f, 1e-5f);  // the sun's forward
    // With the sun off, the choice falls back on the fill light: white at 0.5, pitched 90 degrees
    // so that it shines straight down.
    sun.SetEnabled(false);
    l = engine.Service<RenderSystem>().CurrentLighting();
    ExpectColor(l.color, {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(l.direction.y, -1.0f, 1e-5f);
}

}  // namespace
