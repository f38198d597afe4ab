// The seven gun templates side by side and a tracer with its trail, drawn by the GL renderer on
// llvmpipe and compared with a committed image.
#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Quaternion;
using engine::Vector3;

// Places copies of shipped templates before a fixed camera and sun, runs ten frames, and compares
// the screen with a stored image. Copies are made without injection, so only the engine and the
// registered content are needed, not the game's container. The window must be open and attached to
// the engine before content is loaded, and the screen is read after the last frame.
engine::GameObject& Make(engine::Assets& assets, const std::string& key, Vector3 at) {
    engine::GameObject& copy = assets.Load<engine::Prefab>(key)->InstantiateWithoutInjection();
    copy.GetTransform().SetPosition(at);
    copy.SetActive(true);
    return copy;
}

TEST(WeaponLook, TheSevenGunsAndATracerMatchTheirGoldenImage) {
    // Declared before the engine, so it is destroyed after it and the GL window outlasts
    // everything drawn with it.
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error, 256, 128)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    engine::Engine engine;
    ASSERT_TRUE(window.UseOn(engine, error)) << error;
    content::RegisterAll();
    engine::Assets& assets = engine.Service<engine::Assets>();
    assets.Open(fendreltest::kShippedContent.string());

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(engine::Color(0.43f, 0.78f, 1.0f));
    camera.SetFieldOfView(30.0f);
    // From 2.2 up and tilted 18 degrees down, the view meets the ground about 6.8 ahead, close to
    // the guns' row at z 0.
    cameraObject.GetTransform().SetPositionAndRotation(Vector3(0, 2.2f, -6.5f), Quaternion::Euler(18, 0, 0));
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<engine::Light>();

    for (int level = 1; level <= 7; ++level) {
        // Level 4 sits in the middle and the row runs from x -2.25 to 2.25 in steps of 0.75.
        engine::GameObject& gun = Make(assets, "tmpl_gun_l" + std::to_string(level),
                                       Vector3(static_cast<float>(level - 4) * 0.75f, 0, 0));
        gun.GetTransform().SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    }
    // A tracer flying away to the right, its trail drawn behind it.
    engine::GameObject& tracer = Make(assets, "tmpl_bullet_l", Vector3(1.5f, 0.9f, -1.0f));
    // A trail needs movement over several frames, so the tracer is moved before each one: from
    // (1.5, 0.9, -1.0) to (-1.2, 0.9, 2.6). The fixed time step keeps the picture repeatable.
    for (int i = 0; i < 10; ++i) {
        tracer.GetTransform().SetPosition(
            Vector3(1.5f - 0.3f * static_cast<float>(i), 0.9f, -1.0f + 0.4f * i));
        engine.Frame(1.0f / 60.0f);
    }
    engine::Image image;
    ASSERT_TRUE(engine.Service<engine::RenderSystem>().ReadScreen(image));
    EXPECT_TRUE(rendertest::MatchesGolden(image, "weapons", 8, 40));
}

}  // namespace
