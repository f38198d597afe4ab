// The stat gates as the renderer draws them (offscreen GL) from the chase camera: gates at +12, 0
// and -30 and a walled gate after one hit, compared with a committed image.
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

class LevelObjectGolden : public ::testing::Test {
protected:
    rendertest::GlWindow window;
    std::unique_ptr<engine::Engine> engine;
    fendreltest::RecordingHaptics haptics;
    fendreltest::RecordingDamageText damageText;
    fendreltest::RecordingVfx vfx;
    fendreltest::TableStats stats;
    fendreltest::FixedEnvironment environment;
    std::vector<fendrel::Interactable*> objects;

    fendrel::StatGate& Gate(const char* key, fendrel::StatId stat, int value, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        auto& gate = *copy.GetComponent<fendrel::StatGate>();
        gate.SetStat(stat, value);
        objects.push_back(&gate);
        return gate;
    }
};

TEST_F(LevelObjectGolden, StatGatesFromTheChaseCamera) {
    std::string error;
    if (!window.Open(error, 270, 480)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    engine = std::make_unique<engine::Engine>();
    ASSERT_TRUE(window.UseOn(*engine, error)) << error;
    content::RegisterAll();
    engine->Service<engine::Assets>().Open(playtest::kShippedContent.string());
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<engine::Light>();
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.GetTransform().SetPositionAndRotation(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(content::ui::Hex("#6EC6FF"));
    camera.SetFieldOfView(58);
    engine::GameObject& sea = engine::GameObject::Create("Sea");
    sea.GetTransform().SetPosition(Vector3(0, -0.05f, 100));
    sea.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Plane(400, 400),
        engine::Material::Create(engine::ShaderKind::Lit, "sea", content::ui::Hex("#2D9CDB")));

    stats.values[fendrel::StatId::Power] = 10;  // walls of life 40
    Gate("tmpl_gate_stat_d", fendrel::StatId::Damage, 12, {-6.5f, 0, 16});
    Gate("tmpl_gate_stat_f", fendrel::StatId::FireRate, 0, {0, 0, 16});
    Gate("tmpl_gate_stat_r", fendrel::StatId::Range, -30, {6.5f, 0, 16});
    fendrel::StatGate& walled = Gate("tmpl_gate_stat_i_wall", fendrel::StatId::Income, 5, {0, 0, 36});
    engine::GameObject& level = engine::GameObject::Create("Level");
    auto& controller = level.AddComponent<fendrel::InteractableController>();
    controller.SetInteractables(objects);
    controller.Initialize(&stats, &damageText, nullptr, &vfx, &environment, nullptr, &haptics);
    walled.TakeDamage({nullptr, 10, Vector3(-2, 1, 34.5f)});

    for (int i = 0; i < 30; ++i) {
        engine->Frame(1.0f / 60.0f);
    }
    engine::Image image;
    ASSERT_TRUE(engine->Service<engine::RenderSystem>().ReadScreen(image));
    EXPECT_TRUE(rendertest::MatchesGolden(image, "stat_gates"));
}

}  // namespace
