// The UI manager at rest and at work: a steady frame with a screen and two pop-ups open, and a
// registered pop-up shown and returned (its animations played both ways). Goal: no allocation in
// either once warm.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "tests/game/UI/Support/UiTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

// Runs a UI manager with one screen and two pop-ups through whole engine frames and fails if a
// warm run touches the heap. Ui builds the scene with fake services, and each benchmark opens its
// views, warms up, notes the allocation count and passes the growth to Report. Both count only
// after the warm-up, so a new scenario needs its own warm-up before the first reading.
struct SettingsPopUp final : fendrel::UIPopUp {};
struct RewardPopUp final : fendrel::UIPopUp {};

struct Ui {
    // Declared first, so it exists before the constructor body creates game objects and is
    // destroyed after the container and the fakes.
    engine::Engine engine;
    engine::Container container{nullptr, "scene"};
    uitest::ManualAssetManager assets;
    uitest::FakeLootManager loot;
    fendrel::UIManager* manager = nullptr;
    fendrel::HomeScreen* home = nullptr;
    SettingsPopUp* settings = nullptr;
    RewardPopUp* reward = nullptr;

    Ui() {
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        container.Bind<fendrel::ILootManager>().FromInstance(loot);
        // Created inactive and switched on last, once the views are registered and the bound
        // services injected, so the manager does not start half set up.
        engine::GameObject& go = engine::GameObject::Create("UIManager", nullptr, false);
        manager = &go.AddComponent<fendrel::UIManager>();
        home = &uitest::MakeSceneView<fendrel::HomeScreen>("home", &go.GetTransform());
        settings = &uitest::MakeSceneView<SettingsPopUp>("settings", &go.GetTransform());
        reward = &uitest::MakeSceneView<RewardPopUp>("reward", &go.GetTransform());
        manager->SetScreens({home});
        manager->SetPopUps({settings, reward});
        container.Inject(*manager);
        go.SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
    }
};

void Report(benchmark::State& state, long long allocations, const char* what) {
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Tests the total, not the average: one allocation in 1,000 iterations shows as 0.001 and
    // still fails.
    if (allocations != 0) {
        state.SkipWithError(what);
    }
}

void BM_SteadyUIFrame(benchmark::State& state) {
    Ui ui;
    ui.manager->ShowScreen(ui.home);
    ui.manager->ShowPopUp(ui.settings);
    ui.manager->ShowPopUp(ui.reward);
    ui.Frames(60);
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        ui.engine.Frame(1.0f / 60.0f);
    }
    Report(state, testsupport::AllocationCount() - before, "a steady UI frame allocated");
}
BENCHMARK(BM_SteadyUIFrame);

void BM_ShowAndReturnRegisteredPopUp(benchmark::State& state) {
    Ui ui;
    ui.manager->ShowScreen(ui.home);
    // One cycle is 40 frames, 20 for each direction, which gives each animation a third of a
    // second. The reported figure is therefore per cycle, not per frame.
    auto cycle = [&] {
        ui.manager->ShowPopUp(ui.settings);
        ui.Frames(20);
        ui.manager->ReturnPopUp(ui.settings, false);
        ui.Frames(20);
    };
    for (int i = 0; i < 4; ++i) {
        cycle();
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        cycle();
    }
    Report(state, testsupport::AllocationCount() - before, "showing and returning a pop-up allocated");
}
BENCHMARK(BM_ShowAndReturnRegisteredPopUp);

}  // namespace
