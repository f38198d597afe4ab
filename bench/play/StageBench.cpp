// Two object-renderer stages drawing every frame, against the same two models drawn by bare
// cameras into render textures in the same run and GL context. Goal: no allocation per frame and
// at most 1.1 times the bare frame.
//
// Run with SDL_VIDEODRIVER=offscreen (and LP_NUM_THREADS as in the tests).
#include "content/prefabs/StageCameraPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/platform/Window.h"
#include "engine/platform/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"
#include "tests/game/UI/Support/UiTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

engine::Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window->GetProcAddress(name);
}

void BuildModel(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::GameObject& body = ctx.Create("Body", &root.GetTransform());
    ctx.Add<engine::MeshRenderer>(
        body, engine::Primitives::Cylinder(1.0f, 9.0f),
        engine::Material::Create(engine::ShaderKind::Lit, "body", engine::Color::White()));
    engine::GameObject& wing = ctx.Create("Wing", &root.GetTransform());
    ctx.Add<engine::MeshRenderer>(
        wing, engine::Primitives::Box({12.0f, 0.4f, 2.7f}),
        engine::Material::Create(engine::ShaderKind::Lit, "wing", engine::Color::White()));
}

// Seconds per frame over `frames` frames, and the allocations they made.
double TimeFrames(engine::Engine& engine, int frames, long long& allocations) {
    const long long before = testsupport::AllocationCount();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    const auto end = std::chrono::steady_clock::now();
    allocations = testsupport::AllocationCount() - before;
    return std::chrono::duration<double>(end - begin).count() / frames;
}

void BM_TwoStagesAgainstBareCameras(benchmark::State& state) {
    engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.visible = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    g_window = window.get();
    engine::Engine engine;
    window->MakeCurrent();
    engine::RenderSystem& renderer = engine.Service<engine::RenderSystem>();
    renderer.SetScreenSize(window->Width(), window->Height());
    if (!renderer.UseGl(&Loader, window->ShaderHeader(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    engine::Prefab model("plane", &BuildModel);
    engine::Prefab stageCamera("tmpl_stage_camera", &content::BuildStageCamera);

    // The bare way: a camera per model, each model in front of its camera, each into a texture of
    // the stages' size.
    const int textureWidth =
        engine::Screen::Width() <= 800 ? engine::Screen::Width() : engine::Screen::Width() / 2;
    const int textureHeight =
        engine::Screen::Width() <= 800 ? engine::Screen::Height() : engine::Screen::Height() / 2;
    std::vector<engine::GameObject*> bare;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& cameraObject = engine::GameObject::Create("Bare");
        cameraObject.GetTransform().SetPosition({-5000.0f - 1000.0f * static_cast<float>(i), 0, 0});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetFieldOfView(20.0f);
        camera.SetCullingMask(1u << 30);
        camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(textureWidth, textureHeight, 16));
        engine::GameObject& instance = model.InstantiateWithoutInjection(&cameraObject.GetTransform());
        instance.GetTransform().SetLocalPosition({0, 0, 80});
        instance.GetTransform().SetLocalEulerAngles({10, 210, 0});
        for (engine::Transform* child : instance.GetTransform().Children()) {
            child->GetGameObject().SetLayer(30);
        }
        bare.push_back(&cameraObject);
    }
    auto setBare = [&](bool on) {
        for (engine::GameObject* go : bare) {
            go->SetActive(on);
        }
    };

    uitest::ManualAssetManager assets;
    assets.completeAtOnce = true;
    assets.prefabs = {{"plane", &model}};
    engine::Container container(nullptr, "scene");
    container.Bind<fendrel::IAssetManager>().FromInstance(assets);
    engine::GameObject& go = engine::GameObject::Create("UIObjectRender", nullptr, false);
    auto& render = go.AddComponent<fendrel::UIObjectRender>();
    render.SetCameraPrefab(&stageCamera);
    container.Inject(render);
    go.SetActive(true);
    using R = fendrel::UIObjectRender;
    for (const char* id : {"left", "right"}) {
        render
            .RequestRenderer(id, engine::AssetReference("plane"), R::plane_camera_fov,
                             R::plane_local_position, R::plane_local_eulerAngles)
            .Forget();
    }
    auto setStages = [&](bool on) {
        for (const char* id : {"left", "right"}) {
            render.Stage(id)->RenderCamera->Camera()->SetEnabled(on);
        }
    };
    engine.Frame(1.0f / 60.0f);

    double stages = 0;
    double bareTime = 0;
    double none = 0;
    long long stageAllocs = 0;
    long long ignored = 0;
    for (auto _ : state) {
        setBare(false);
        setStages(true);
        TimeFrames(engine, 10, ignored);  // warm
        stages += TimeFrames(engine, 60, stageAllocs);
        setStages(false);
        setBare(true);
        TimeFrames(engine, 10, ignored);
        bareTime += TimeFrames(engine, 60, ignored);
        setBare(false);
        TimeFrames(engine, 10, ignored);
        none += TimeFrames(engine, 60, ignored);
    }
    state.counters["empty_ms"] = none / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["stage_ms"] = stages / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["bare_ms"] = bareTime / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["ratio"] = stages / bareTime;
    state.counters["texture_w"] = render.Pool()->Width();
    state.counters["bare_texture_w"] = textureWidth;
    state.counters["allocs_per_frame"] = static_cast<double>(stageAllocs) / 60.0;
    renderer.UseNull();
    g_window = nullptr;
}
BENCHMARK(BM_TwoStagesAgainstBareCameras)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
