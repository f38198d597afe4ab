/*
 * Sets up an engine drawing into a hidden window, with one directional sun, and gives derived
 * tests helpers to place a camera and a sea plane and to read back the picture. Open comes first,
 * as the other helpers need its engine; then the scene is built, and Draw runs the frames and
 * returns the image.
 */
#pragma once
// A lit stage on the shipped content, drawn into a hidden offscreen GL window: the fixture of the
// golden images of the game's own models (aircraft, level objects).
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace playtest {

class ShippedStage : public ::testing::Test {
protected:
    // Skips the test where there is no GL.
    void Open(int width, int height) {
        // The skip and the assertion return from Open alone, not from the test that called it.
        // After a skip the engine is still null, so a test must not go on to use the helpers.
        std::string error;
        if (!window.Open(error, width, height)) {
            GTEST_SKIP() << "no GL here: " << error;
        }
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(window.UseOn(*engine, error)) << error;
        content::RegisterAll();
        engine->Service<engine::Assets>().Open(kShippedContent.string());
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.GetTransform().SetRotation(engine::Quaternion::Euler(50, -30, 0));
        sun.AddComponent<engine::Light>();
    }
    engine::Camera& Camera(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView) {
        engine::GameObject& go = engine::GameObject::Create("Camera");
        go.GetTransform().SetPositionAndRotation(position, rotation);
        auto& camera = go.AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(content::ui::Hex("#6EC6FF"));
        camera.SetFieldOfView(fieldOfView);
        return camera;
    }
    void Sea(engine::Vector3 at) {
        engine::GameObject& sea = engine::GameObject::Create("Sea");
        sea.GetTransform().SetPosition(at);
        sea.AddComponent<engine::MeshRenderer>(
            engine::Primitives::Plane(400, 400),
            engine::Material::Create(engine::ShaderKind::Lit, "sea", content::ui::Hex("#2D9CDB")));
    }
    // Advances by fixed steps of 1/60 s, so 30 frames are 0.5 s of game time however long drawing
    // takes. A failed read marks the test as failed but still returns the image, empty or not.
    engine::Image Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame(1.0f / 60.0f);
        }
        engine::Image image;
        EXPECT_TRUE(engine->Service<engine::RenderSystem>().ReadScreen(image));
        return image;
    }

    rendertest::GlWindow window;
    // Declared after the window, so the engine is destroyed first, while the window it draws into
    // still exists.
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace playtest
