// 60 collectibles spinning and flying to their counters, a raider and four drones in flight, and
// the finish wall's set-up for 8 rows of 5. The flights and the fliers may not allocate once warm.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/Support/RangeEnvironment.h"
#include "tests/game/Support/ScreenUIManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures three gameplay loads: collectibles in flight, a raider with four drones, and the set-up
// of a finish wall. The two flight benchmarks build their scene, run 240 untimed frames, then time
// single frames and hand the allocation count taken just before the loop to a shared check that
// fails the run if it has grown. The wall benchmark times repeated initialization of one prebuilt
// wall and looks at time only.
constexpr float kFrame = 1.0f / 60.0f;

// Call it straight after the timed loop: the count covers the whole process, so anything allocated
// in between would be charged to the frames.
void ReportAllocations(benchmark::State& state, long long before, const char* counter, const char* failure) {
    // Read before the counter is stored, since adding an entry to the counters may itself
    // allocate.
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Tests the raw total, not the average: 3 allocations in 600 frames show as 0.005 per frame
    // and still fail.
    if (allocations != 0) {
        state.SkipWithError(failure);
    }
}

// Sends every item that has reached its counter off again, so that all 60 stay in flight.
void Relaunch(std::vector<fendrel::ResourceItem*>& items) {
    for (fendrel::ResourceItem* item : items) {
        // An inactive object is the sign that its flight is over; items still flying are left
        // alone.
        if (!item->GetGameObject().ActiveSelf()) {
            // The item is active and back at its start point before Collect begins the next
            // flight.
            item->GetGameObject().SetActive(true);
            item->GetTransform().SetPosition({0, 0, 20});
            item->Collect();
        }
    }
}

void BM_SixtyCollectiblesInFlight(benchmark::State& state) {
    engine::Engine engine;
    fendreltest::ScreenUIManager ui;
    fendreltest::CounterScreen& screen =
        engine::GameObject::Create("Gameplay").AddComponent<fendreltest::CounterScreen>();
    ui.screen = &screen;
    content_test::FollowingCameraStub camera;
    std::vector<fendrel::ResourceItem*> items;
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Coin");
        auto& item = go.AddComponent<fendrel::ResourceItem>();
        item.SetCollider(&go.AddComponent<engine::SphereCollider>());
        // Only the camera and the UI are supplied; the other five dependencies stay null in this
        // scene.
        item.Initialize(&camera, &ui, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Rows of ten: item 37 starts at (7, 3, 20).
        go.GetTransform().SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 20});
        item.Action(false);
        items.push_back(&item);
    }
    for (int i = 0; i < 240; ++i) {  // bursts, pauses, flights and relaunches have all run
        engine.Frame(kFrame);
        Relaunch(items);
    }
    const long long before = testsupport::AllocationCount();
    // Relaunching is timed too. Without it the items would land one after another and later frames
    // would measure an emptier scene.
    for (auto _ : state) {
        engine.Frame(kFrame);
        Relaunch(items);
    }
    ReportAllocations(state, before, "allocs_per_frame", "a frame of 60 flying collectibles allocated");
}
BENCHMARK(BM_SixtyCollectiblesInFlight)->Unit(benchmark::kMicrosecond);

void BM_RaiderAndFourDronesInFlight(benchmark::State& state) {
    engine::Engine engine;
    // Static, so it outlives the engine and the raider that is handed its address.
    static const fendrel::AircraftControlSettings settings;
    engine::GameObject& aircraft = engine::GameObject::Create("Aircraft");
    engine::GameObject& raiderObject = engine::GameObject::Create("Raider");
    engine::GameObject& visual = engine::GameObject::Create("Visual", &raiderObject.GetTransform());
    auto& raider = raiderObject.AddComponent<fendrel::Enemy>();
    raider.SetParts(&visual.GetTransform(), nullptr, &settings, {});
    raider.Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    raider.Action(&aircraft.GetTransform(), {0, 0, 1e9f});  // never reaches its end

    std::vector<fendrel::Interactable*> drones;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Drone");
        engine::GameObject& barrel = engine::GameObject::Create("Barrel", &go.GetTransform());
        auto& drone = go.AddComponent<fendrel::Drone>();
        // One barrel per drone, parented to it so that it moves with the drone.
        drone.SetParts(nullptr, {&barrel.GetTransform()});
        drones.push_back(&drone);
    }
    auto& controller = engine::GameObject::Create("Level").AddComponent<fendrel::InteractableController>();
    // The list is handed over before Initialize, which receives only null services here.
    controller.SetInteractables(drones);
    controller.Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 240; ++i) {  // past the entry curve, a dodge and a volley
        engine.Frame(kFrame);
    }
    // Taken after the warm-up, so scene building and the first 240 frames, 4 s of game time, are
    // not counted.
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        engine.Frame(kFrame);
    }
    ReportAllocations(state, before, "allocs_per_frame", "a frame of a raider and four drones allocated");
}
BENCHMARK(BM_RaiderAndFourDronesInFlight)->Unit(benchmark::kMicrosecond);

void BM_FinishWallSetUpEightRowsOfFive(benchmark::State& state) {
    engine::Engine engine;
    fendreltest::RangeEnvironment range({30, 300});
    fendreltest::MemorySaveLoadService save;
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    std::vector<fendrel::FinishBlock*> blocks;
    // The 40 blocks have to agree with the 5 and 8 given to SetWall below. With three rank objects
    // each, the wall comes to 1 + 40 + 120 = 161 objects.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Block", &wall.GetTransform());
        auto& block = go.AddComponent<fendrel::FinishBlock>();
        std::vector<engine::GameObject*> ranks;
        for (int r = 0; r < 3; ++r) {
            ranks.push_back(&engine::GameObject::Create("Rank", &go.GetTransform()));
        }
        block.SetParts(&go.GetTransform(), std::move(ranks), nullptr);
        blocks.push_back(&block);
    }
    auto& controller = wall.AddComponent<fendrel::FinishBlockController>();
    controller.SetWall(blocks, 5, 8, engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}}));
    // Set before the loop, so each Initialize is given a save that already stands at chapter 3.
    save.PersistentData().ProgressData.Chapter = 3;
    for (auto _ : state) {
        // The same wall is initialized again each time, so from the second iteration on the blocks
        // have been set up before. Creating the objects is not part of the figure.
        controller.Initialize(&range, &save);
        // Reads the last block's health, so the result of the set-up is used.
        benchmark::DoNotOptimize(blocks.back()->CurrentHealth());
    }
}
BENCHMARK(BM_FinishWallSetUpEightRowsOfFive)->Unit(benchmark::kMicrosecond);

}  // namespace
