// The avoidance rays drawn by the debug line drawer: 80 rays round an object beside a wall, red up to
// the hit and white along their full length where they hit nothing.
#include "game/Scripts/Game/AvoidanceSystem/AvoidBehaviour.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"
#include "game/Scripts/Utilities/DebugLineDrawer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <string>

using engine::Quaternion;
using engine::Vector3;

namespace {

// Runs ahead of the manager each frame, so that every frame collects (and draws) a whole batch.
class WaitForTheBatch final : public engine::Component {
public:
    // Null until the test has created the manager, which happens after this component exists;
    // Update therefore checks it.
    fendrel::AvoidanceManager* manager = nullptr;

private:
    void Update() override {
        if (manager != nullptr) {
            manager->CompleteRunningBatch();
        }
    }
};

// Makes a visible object only. A collider, where the rays should hit something, is left to the
// caller, and the name serves for both the object and its material.
engine::GameObject& Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
                          Vector3 position) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(engine::Material::Create(engine::ShaderKind::Lit, name, color));
    return go;
}

// Camera, light, colours, sizes and ray settings all shape the picture, so changing one of them
// calls for a new golden image.
TEST(AvoidanceGolden, EightyRaysRoundAnObjectByAWall) {
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error, 320, 240)) {
        // A machine that cannot open a GL window skips the test; once a window is open, later
        // failures count.
        GTEST_SKIP() << "no GL here: " << error;
    }
    // Declared after the window so that it is destroyed first, while the window is still there.
    engine::Engine engine;
    ASSERT_TRUE(window.UseOn(engine, error)) << error;

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(engine::Color(0.16f, 0.2f, 0.3f));
    camera.SetFieldOfView(50.0f);
    // Looks down from above and behind, with the line of sight passing about 1.4 units from the
    // origin, where the sphere stands.
    cameraObject.GetTransform().SetPositionAndRotation(Vector3(-14, 16, -22), Quaternion::Euler(30, 30, 0));
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<engine::Light>();

    // The wall stands 4 units to the object's right, on the environment layer.
    engine::GameObject& wall =
        Solid("wall", engine::Primitives::Box({1, 12, 16}), engine::Color(0.55f, 0.58f, 0.62f), {4, 0, 0});
    wall.SetLayer(10);
    // The same size as the mesh, so the drawn rays end on the wall's visible surface.
    wall.AddComponent<engine::BoxCollider>().SetSize({1, 12, 16});
    // Has no collider, so the sphere marks the spot without stopping any ray.
    Solid("object", engine::Primitives::Sphere(0.6f), engine::Color(0.23f, 0.48f, 1.0f), {0, 0, 0});

    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<WaitForTheBatch>();
    fendrel::DebugLineDrawer::Install();
    auto& manager = engine::GameObject::Create("AvoidanceManager").AddComponent<fendrel::AvoidanceManager>();
    // The wall is 1 wide and centred at x = 4, so its near face is at 3.5, well within this
    // distance. Rays pointing away from it run their full length and are drawn white.
    manager.Distance = 8.0f;
    manager.DebugRaycast = true;
    waiter.manager = &manager;
    engine::GameObject& object = engine::GameObject::Create("sensed");
    // Kept inactive while the behaviour is given its manager, so that it is already set when the
    // object becomes active.
    object.SetActive(false);
    object.AddComponent<fendrel::AvoidBehaviour>().SetAvoidanceManager(&manager);
    object.SetActive(true);

    // A fixed number of frames of fixed length, so the picture does not depend on the machine's
    // speed.
    for (int i = 0; i < 4; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    engine::Image image;
    ASSERT_TRUE(engine.Service<engine::RenderSystem>().ReadScreen(image));
    EXPECT_TRUE(rendertest::MatchesGolden(image, "avoidance_rays", 6, 40));
}

}  // namespace
