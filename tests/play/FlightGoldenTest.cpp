// The aircraft as the renderer draws them (offscreen GL), compared with committed images: the four
// templates side by side, and the Pipit at full right deflection seen from the chase camera.
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

class FlightGolden : public ::testing::Test {
protected:
    void Open(int width, int height) {
        std::string error;
        if (!window.Open(error, width, height)) {
            GTEST_SKIP() << "no GL here: " << error;
        }
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(window.UseOn(*engine, error)) << error;
        content::RegisterAll();
        engine->Service<engine::Assets>().Open(playtest::kShippedContent.string());
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
        sun.AddComponent<engine::Light>();
    }
    engine::Camera& Camera(Vector3 position, Quaternion rotation, float fieldOfView) {
        engine::GameObject& go = engine::GameObject::Create("Camera");
        go.GetTransform().SetPositionAndRotation(position, rotation);
        auto& camera = go.AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(content::ui::Hex("#6EC6FF"));
        camera.SetFieldOfView(fieldOfView);
        return camera;
    }
    fendrel::Aircraft& Spawn(const char* key, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        return *copy.GetComponent<fendrel::Aircraft>();
    }
    engine::Image Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame(1.0f / 60.0f);
        }
        engine::Image image;
        EXPECT_TRUE(engine->Service<engine::RenderSystem>().ReadScreen(image));
        return image;
    }

    rendertest::GlWindow window;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(FlightGolden, TheFourAircraftSideBySide) {
    Open(480, 200);
    if (IsSkipped()) {
        return;
    }
    // From ahead and above: the first in the roster shows on the left.
    Camera(Vector3(0, 5.5f, 11), Quaternion::LookRotation(Vector3(0, -5.5f, -11)), 40);
    const char* keys[] = {"tmpl_plane_pipit", "tmpl_plane_bramble", "tmpl_plane_crane", "tmpl_plane_kite"};
    for (int i = 0; i < 4; ++i) {
        Spawn(keys[i], Vector3(8.1f - 5.4f * static_cast<float>(i), 0, 0));
    }
    EXPECT_TRUE(rendertest::MatchesGolden(Draw(10), "aircraft_lineup"));
}

TEST_F(FlightGolden, ThePipitAtFullRightDeflectionFromTheChaseCamera) {
    Open(180, 320);
    if (IsSkipped()) {
        return;
    }
    Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    engine::GameObject& sea = engine::GameObject::Create("Sea");
    sea.GetTransform().SetPosition(Vector3(0, -8, 100));
    sea.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Plane(400, 400),
        engine::Material::Create(engine::ShaderKind::Lit, "sea", content::ui::Hex("#2D9CDB")));
    fendrel::Aircraft& pipit = Spawn("tmpl_plane_pipit", Vector3::Zero());
    pipit.OnInputUpdate({1, 0});
    EXPECT_TRUE(rendertest::MatchesGolden(Draw(120), "pipit_full_right"));
}

}  // namespace
