// The object renderer drawn by the GL renderer on llvmpipe: two stages side by side in two raw
// images, the shipped Pipit on the left and Bramblejet on the right at the aircraft pose, each
// texture showing only its own model on a transparent clear over the sky.
#include "tests/play/GoldenSupport.h"
#include "tests/play/StageSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/StageCameraPrefab.h"
#include "content/prefabs/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "tests/game/UI/Support/UiTestSupport.h"
#include "tests/support/ShippedContent.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace ui = content::ui;
using engine::Vector3;

// The scene's parts outlive the build step: the frames run after it.
struct StageScene {
    // Declared first and so destroyed last, after the two tasks and the renderers they share.
    playtest::StageHost host;
    engine::Task<std::shared_ptr<fendrel::ObjectRenderer>> left;
    engine::Task<std::shared_ptr<fendrel::ObjectRenderer>> right;

    // The order matters: the catalogue must be open before templates are requested, and the
    // requests must be complete before the raw images can take their textures. A failed assertion
    // leaves this method only, so the caller still returns the scene.
    void Build(engine::Engine& engine) {
        content::RegisterAll();
        engine::Assets& catalogue = engine.Service<engine::Assets>();
        catalogue.Open(fendreltest::kShippedContent.string());

        // The level's camera, with a box in view that no stage may show.
        engine::GameObject& main = engine::GameObject::Create("Main Camera");
        main.SetTag(engine::Camera::kMainCameraTag);
        auto& mainCamera = main.AddComponent<engine::Camera>();
        mainCamera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        mainCamera.SetBackgroundColor(ui::Hex("#6EC6FF"));
        // Shifting 1 by the stage layer and inverting gives every layer but that one, so the
        // level's camera cannot draw the models directly behind the images.
        mainCamera.SetCullingMask(~(1u << content::kStageLayer));
        engine::GameObject& decoy = engine::GameObject::Create("Decoy");
        decoy.GetTransform().SetPosition({0, -6, 30});
        decoy.AddComponent<engine::MeshRenderer>(
            engine::Primitives::Box({4, 4, 4}),
            engine::Material::Create(engine::ShaderKind::Lit, "decoy", ui::Hex("#D7263D")));
        host.Build(catalogue, {"tmpl_plane_pipit", "tmpl_plane_bramble"});
        ASSERT_NE(host.render, nullptr);
        fendrel::UIObjectRender& render = *host.render;

        using R = fendrel::UIObjectRender;
        // Both requests use the same field of view, position and angles, so the two halves differ
        // by the model and not by the pose.
        left = render.RequestRenderer("left", engine::AssetReference("tmpl_plane_pipit"), R::plane_camera_fov,
                                      R::plane_local_position, R::plane_local_eulerAngles);
        right =
            render.RequestRenderer("right", engine::AssetReference("tmpl_plane_bramble"), R::plane_camera_fov,
                                   R::plane_local_position, R::plane_local_eulerAngles);
        // The requests are tasks, and this frame gives them the chance to finish. The check below
        // guards the calls to Result further down.
        engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(left.IsCompleted() && right.IsCompleted());

        engine::BuildContext ctx;
        engine::GameObject& root = ctx.Create("Views");
        engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
        // The corners are fractions of the canvas. At 540 by 960 each image is 270 by 480 pixels,
        // leaving a quarter of the height free above and below, where the sky shows.
        auto& leftImage = ctx.Add<engine::ui::RawImage>(
            ui::Node(ctx, "Left", canvas.GetTransform(), {0, 0.25f}, {0.5f, 0.75f}).GetGameObject());
        leftImage.SetTexture(left.Result()->RenderTexture);
        auto& rightImage = ctx.Add<engine::ui::RawImage>(
            ui::Node(ctx, "Right", canvas.GetTransform(), {0.5f, 0.25f}, {1, 0.75f}).GetGameObject());
        rightImage.SetTexture(right.Result()->RenderTexture);
        // Links are resolved before anything is activated, so no object wakes with a reference
        // still open.
        ctx.ResolveLinks();
        ctx.ActivateAll();
    }
};

TEST(ObjectRenderGolden, TwoStagesShowOnlyTheirOwnModels) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 2,
        [](engine::Engine& engine) {
            auto scene = std::make_shared<StageScene>();
            scene->Build(engine);
            // The shared pointer to void still destroys a StageScene correctly, and holding it
            // keeps the stages and their textures alive while the frames are drawn.
            return std::shared_ptr<void>(scene);
        },
        image);
    // Without GL there is no picture to compare, so the test is skipped and not failed.
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "object_render"));
}

}  // namespace
