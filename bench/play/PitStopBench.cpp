// The pit stop, the skill roulette and the tutorial overlay on the shipped templates, headless.
// Goals: the shop open and idle, the roulette racing and gliding, and the overlay tracking a moving
// target cost no allocation per frame; dealing three cards (draw, prices, card set-up) takes under
// 200 microseconds.
#include "content/prefabs/PitStopPrefabs.h"
#include "content/prefabs/TutorialPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "game/Scripts/UI/Displays/StartSkillSelectionDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "tests/play/PitStopServices.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

namespace ui = content::ui;

engine::ui::RectTransform& Screen(engine::BuildContext& ctx) {
    engine::GameObject& root = ctx.Create("Screen");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    return ui::Stretch(ctx, "Background", canvas.GetTransform());
}

template <class T>
T& Place(const engine::Prefab& prefab) {
    engine::BuildContext ctx;
    engine::ui::RectTransform& screen = Screen(ctx);
    engine::GameObject& made = ctx.Nest(prefab, &screen);
    ctx.ResolveLinks();
    ctx.ActivateAll();
    return *made.GetComponent<T>();
}

void CountFrames(benchmark::State& state, engine::Engine& engine,
                 const std::function<void()>& perFrame = {}) {
    for (int i = 0; i < 60; ++i) {
        if (perFrame) {
            perFrame();
        }
        engine.Frame(1.0f / 60.0f);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        if (perFrame) {
            perFrame();
        }
        engine.Frame(1.0f / 60.0f);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

fendrel::PitStopView& OpenShop(playtest::Services& services, int64_t coins) {
    services.coins->AddAmount(coins);
    auto& shop = Place<fendrel::PitStopView>(content::PitStopPrefab());
    shop.SetRandom(&services.random);
    shop.Initialize(*services.skills, *services.inventory, *services.transient, services.haptics);
    return shop;
}

void BM_PitStopOpenAndIdle(benchmark::State& state) {
    engine::Engine engine;
    playtest::Services services(engine);
    OpenShop(services, 1000);
    CountFrames(state, engine);
}
BENCHMARK(BM_PitStopOpenAndIdle);

void BM_PitStopDealThreeCards(benchmark::State& state) {
    engine::Engine engine;
    playtest::Services services(engine);
    fendrel::PitStopView& shop = OpenShop(services, 1'000'000'000);
    for (auto _ : state) {
        shop.Reroll();
    }
}
BENCHMARK(BM_PitStopDealThreeCards)->Unit(benchmark::kMicrosecond);

// `racing`: measured while the tape races; otherwise while it glides to its pick.
void RouletteFrames(benchmark::State& state, bool racing) {
    engine::Engine engine;
    playtest::Services services(engine);
    auto& roulette = Place<fendrel::StartSkillSelectionDisplay>(content::SkillRoulettePrefab());
    roulette.SetRandom(&services.random);
    fendrel::StartSkillSelectionDisplay::Tuning tuning = roulette.GetTuning();
    tuning.scrollDuration = racing ? 1.0e6f : 0.5f;
    tuning.snapDuration = 1.0e6f;
    roulette.SetTuning(tuning);
    roulette.Initialize(*services.skills, services.save);
    CountFrames(state, engine);
}

void BM_RouletteRacing(benchmark::State& state) {
    RouletteFrames(state, true);
}
BENCHMARK(BM_RouletteRacing);

void BM_RouletteGliding(benchmark::State& state) {
    RouletteFrames(state, false);
}
BENCHMARK(BM_RouletteGliding);

void BM_TutorialOverlayTracking(benchmark::State& state) {
    engine::Engine engine;
    playtest::Services services(engine);
    engine::BuildContext ctx;
    engine::ui::RectTransform& screen = Screen(ctx);
    engine::ui::RectTransform& target = ui::Node(ctx, "Target", screen, {0.2f, 0.5f}, {0.8f, 0.56f});
    ui::AddButton(ctx, target, "TARGET", ui::ButtonKind::Primary);
    engine::GameObject& overlayObject = ctx.Nest(content::TutorialOverlayPrefab(), nullptr);
    ctx.ResolveLinks();
    ctx.ActivateAll();
    auto& overlay = *overlayObject.GetComponent<fendrel::CutoutTutorialView>();
    overlay.Show(target, 15.0f, {0.5f, -0.5f}, 1.15f, 1.15f);
    float y = 0.0f;
    CountFrames(state, engine, [&] {
        y = y > 300.0f ? 0.0f : y + 2.0f;
        target.SetAnchoredPosition({0.0f, y});
    });
}
BENCHMARK(BM_TutorialOverlayTracking);

}  // namespace
