// The aircraft screen on a fresh save with the overview pop-up open over it: the list of tiles, the
// details and the stage drawing the aircraft. Goals: a steady frame makes no allocation, and an
// inventory change that refreshes every tile and the details takes under 1 ms.
//
// Run with SDL_VIDEODRIVER=offscreen (and LP_NUM_THREADS as in the tests).
#include "bench/play/OffscreenGl.h"
#include "content/prefabs/CollectionPrefabs.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/play/CollectionScene.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct AircraftScreen {
    explicit AircraftScreen(engine::Engine& engine) : scene(engine) {
        engine::BuildContext ctx;
        const playtest::ListScreen screen = playtest::BuildListScreen(ctx);
        list = &ctx.Add<fendrel::AircraftSelectionView>(screen.frame->GetGameObject());
        list->SetParts({.contentRect = screen.content,
                        .unlockedContentRect = screen.unlocked,
                        .lockedContentRect = screen.locked,
                        .aircraftViewButton = &content::AircraftTilePrefab()});
        details = playtest::BuildPopUp(ctx, content::AircraftDetailsPrefab())
                      .GetComponent<fendrel::AircraftDetailsView>();
        ctx.ResolveLinks();
        ctx.ActivateAll();
        playtest::FreshSave& save = scene.save;
        list->Initialize(save.uiManager, *save.aircraft, save.save, *save.inventory, nullptr);
        save.aircraft->SetSelectedAircraft("plane_pipit");
        details->Initialize(save.uiManager, *save.aircraft, save.save, *save.inventory, *scene.stage.render);
    }
    playtest::DetailsScene scene;
    fendrel::AircraftSelectionView* list = nullptr;
    fendrel::AircraftDetailsView* details = nullptr;
};

void BM_AircraftScreenSteadyFrame(benchmark::State& state) {
    benchsupport::OffscreenGl gl(540, 960);
    engine::Engine engine;
    if (!gl.Use(engine)) {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    {
        AircraftScreen screen(engine);
        for (int i = 0; i < 60; ++i) {
            engine.Frame(1.0f / 60.0f);  // warm: the stage is built and the layouts settled
        }
        const long long before = testsupport::AllocationCount();
        for (auto _ : state) {
            engine.Frame(1.0f / 60.0f);
        }
        const long long allocations = testsupport::AllocationCount() - before;
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["stages"] = static_cast<double>(screen.scene.stage.render->StageCount());
    }
    gl.Release();
}
BENCHMARK(BM_AircraftScreenSteadyFrame)->Unit(benchmark::kMillisecond);

// One coin more or less: every tile's upgrade button and the details' upgrade part refresh.
void BM_InventoryChangeRefreshesTilesAndDetails(benchmark::State& state) {
    engine::Engine engine;
    AircraftScreen screen(engine);
    engine.Frame(1.0f / 60.0f);
    fendrel::InventorySlot* coins = &screen.scene.save.inventory->GetAllSlots().front();  // item_coin
    int64_t step = 1;
    for (auto _ : state) {
        coins->AddAmount(step);
        step = -step;
    }
    state.counters["tiles"] = static_cast<double>(screen.list->AircraftViewButtons().size());
}
BENCHMARK(BM_InventoryChangeRefreshesTilesAndDetails)->Unit(benchmark::kMicrosecond);

}  // namespace
