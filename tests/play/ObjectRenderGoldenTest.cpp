// The object renderer drawn by the GL renderer on llvmpipe: two stages side by side in two raw
// images, a Pipit-like model on the left and a Bramblejet-like one on the right at the aircraft
// pose, each texture showing only its own model on a transparent clear over the sky.
#include "tests/play/GoldenSupport.h"

#include "content/prefabs/StageCameraPrefab.h"
#include "content/prefabs/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "tests/game/UI/Support/UiTestSupport.h"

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

void Part(engine::BuildContext& ctx, engine::GameObject& root, std::shared_ptr<engine::Mesh> mesh,
          const char* hex, Vector3 position, Vector3 euler = Vector3::Zero()) {
    engine::GameObject& go = ctx.Create("Part", &root.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalEulerAngles(euler);
    ctx.Add<engine::MeshRenderer>(go, std::move(mesh),
                                  engine::Material::Create(engine::ShaderKind::Lit, hex, ui::Hex(hex)));
}

// Stand-ins with the shapes and colours of the two first aircraft, three times their size.
void BuildPipit(engine::BuildContext& ctx, engine::GameObject& root) {
    root.GetTransform().SetLocalScale({3, 3, 3});
    Part(ctx, root, engine::Primitives::Cylinder(0.35f, 3.0f), "#F2F4F7", {0, 0, 0}, {90, 0, 0});
    Part(ctx, root, engine::Primitives::Sphere(0.35f), "#F2F4F7", {0, 0, 1.5f});
    Part(ctx, root, engine::Primitives::Cone(0.35f, 0.8f), "#FF8A3D", {0, 0, -1.9f}, {-90, 0, 0});
    Part(ctx, root, engine::Primitives::Box({4.0f, 0.12f, 0.9f}), "#5AB0FF", {0, 0, 0.2f});
    Part(ctx, root, engine::Primitives::Box({1.6f, 0.1f, 0.5f}), "#5AB0FF", {0, 0, -1.4f});
    Part(ctx, root, engine::Primitives::Box({0.1f, 0.7f, 0.5f}), "#FF8A3D", {0, 0.4f, -1.4f});
    Part(ctx, root, engine::Primitives::Sphere(0.25f), "#1E3A8A", {0, 0.3f, 0.7f});
}

void BuildBramblejet(engine::BuildContext& ctx, engine::GameObject& root) {
    root.GetTransform().SetLocalScale({3, 3, 3});
    Part(ctx, root, engine::Primitives::Cylinder(0.3f, 2.8f), "#3FBF6A", {0, 0, 0}, {90, 0, 0});
    Part(ctx, root, engine::Primitives::Box({2.4f, 0.12f, 1.2f}), "#2E7D4F", {-0.9f, 0, -0.3f}, {0, 35, 0});
    Part(ctx, root, engine::Primitives::Box({2.4f, 0.12f, 1.2f}), "#2E7D4F", {0.9f, 0, -0.3f}, {0, -35, 0});
    Part(ctx, root, engine::Primitives::Box({0.1f, 0.8f, 0.6f}), "#3FBF6A", {-0.4f, 0.45f, -1.1f});
    Part(ctx, root, engine::Primitives::Box({0.1f, 0.8f, 0.6f}), "#3FBF6A", {0.4f, 0.45f, -1.1f});
    Part(ctx, root, engine::Primitives::Sphere(0.25f), "#FFB020", {0, 0.28f, 0.6f});
}

// The scene's parts outlive the build step: the frames run after it.
struct StageScene {
    uitest::ManualAssetManager assets;
    engine::Prefab pipit{"plane_pipit", &BuildPipit};
    engine::Prefab bramble{"plane_bramble", &BuildBramblejet};
    engine::Prefab stageCamera{"tmpl_stage_camera", &content::BuildStageCamera};
    engine::Container container{nullptr, "scene"};
    engine::Task<std::shared_ptr<fendrel::ObjectRenderer>> left;
    engine::Task<std::shared_ptr<fendrel::ObjectRenderer>> right;

    void Build(engine::Engine& engine) {
        // The level's camera, with a box in view that no stage may show.
        engine::GameObject& main = engine::GameObject::Create("Main Camera");
        main.SetTag(engine::Camera::kMainCameraTag);
        auto& mainCamera = main.AddComponent<engine::Camera>();
        mainCamera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        mainCamera.SetBackgroundColor(ui::Hex("#6EC6FF"));
        mainCamera.SetCullingMask(~(1u << content::kStageLayer));
        engine::GameObject& decoy = engine::GameObject::Create("Decoy");
        decoy.GetTransform().SetPosition({0, -6, 30});
        decoy.AddComponent<engine::MeshRenderer>(
            engine::Primitives::Box({4, 4, 4}),
            engine::Material::Create(engine::ShaderKind::Lit, "decoy", ui::Hex("#D7263D")));
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();

        assets.completeAtOnce = true;
        assets.prefabs = {{"plane_pipit", &pipit}, {"plane_bramble", &bramble}};
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        engine::GameObject& go = engine::GameObject::Create("UIObjectRender", nullptr, false);
        auto& render = go.AddComponent<fendrel::UIObjectRender>();
        render.SetCameraPrefab(&stageCamera);
        container.Inject(render);
        go.SetActive(true);

        using R = fendrel::UIObjectRender;
        left = render.RequestRenderer("left", engine::AssetReference("plane_pipit"), R::plane_camera_fov,
                                      R::plane_local_position, R::plane_local_eulerAngles);
        right = render.RequestRenderer("right", engine::AssetReference("plane_bramble"), R::plane_camera_fov,
                                       R::plane_local_position, R::plane_local_eulerAngles);
        engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(left.IsCompleted() && right.IsCompleted());

        engine::BuildContext ctx;
        engine::GameObject& root = ctx.Create("Views");
        engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
        auto& leftImage = ctx.Add<engine::ui::RawImage>(
            ui::Node(ctx, "Left", canvas.GetTransform(), {0, 0.25f}, {0.5f, 0.75f}).GetGameObject());
        leftImage.SetTexture(left.Result()->RenderTexture);
        auto& rightImage = ctx.Add<engine::ui::RawImage>(
            ui::Node(ctx, "Right", canvas.GetTransform(), {0.5f, 0.25f}, {1, 0.75f}).GetGameObject());
        rightImage.SetTexture(right.Result()->RenderTexture);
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
            return std::shared_ptr<void>(scene);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "object_render"));
}

}  // namespace
