// A pick-up lent from a warm pool, collected by the player's trigger (its haptic tap, its gold burst
// from the effect pool, its unit of coins) and back in the pool: once warm, none of it may allocate.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/Game/PickUpSystem/PickUpSpawner.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ResourcePickUp.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"
#include "tests/game/Game/InteractableSystem/CollectibleTestSupport.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

// Runs the whole life of a coin as one repeated round, on the real pool and spawners with a test
// asset manager that serves two prefabs. Each round spawns the coin, calls its trigger by hand and
// passes one frame, which lets the burst return. After 64 uncounted rounds the allocation counter
// is read before and after the timed loop, and any difference fails the run. The pool has to be
// constructed before the spawners that borrow from it.
void BM_PickUpFromAWarmPoolCollectedAndReturned(benchmark::State& state) {
    fendreltest::TwoSlotInventory inventory;
    fendreltest::RecordingHaptics haptics;
    pool_test::PrefabAssetManager assets;
    // The builder keeps a reference to `inventory`, which therefore has to outlive the prefab; it
    // is declared first for that.
    engine::Prefab coin("tmpl_pickup_coin",
                        [&inventory](engine::BuildContext& ctx, engine::GameObject& root) {
                            ctx.Add<engine::SphereCollider>(root).SetIsTrigger(true);
                            auto& pickUp = ctx.Add<fendrel::ResourcePickUp>(root);
                            pickUp.SetInventoryItem(&inventory.coin);
                            pickUp.SetVfxReference(engine::AssetReference("vfx_pickup_coin"));
                            ctx.SetActive(root, false);
                        });
    engine::Prefab burst("vfx_pickup_coin", pool_test::EffectBuilder(0.0f));
    // These keys have to match the names in the asset references, the burst's in the builder above
    // and the coin's in `reference` below.
    assets.prefabs["tmpl_pickup_coin"] = &coin;
    assets.prefabs["vfx_pickup_coin"] = &burst;

    // Declared after the asset manager and prefabs, so it is destroyed before them and its
    // components can still reach both while they are torn down.
    engine::Engine engine;
    engine::Container container;
    fendrel::MainPool& pool = engine::GameObject::Create("Project").AddComponent<fendrel::MainPool>();
    container.Bind<fendrel::IPool>().FromInstance(pool);
    pool.Construct(container);
    auto& vfx = engine::GameObject::Create("VfxSpawner").AddComponent<fendrel::VfxSpawner>();
    vfx.Construct(pool, assets);
    auto& spawner = engine::GameObject::Create("PickUpSpawner").AddComponent<fendrel::PickUpSpawner>();
    spawner.Construct(pool, &inventory, assets, &vfx, nullptr, nullptr, nullptr, &haptics);
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.AddComponent<fendrel::Player>();
    auto& playerTrigger = player.AddComponent<engine::SphereCollider>();
    // Room for 1,048,576 taps, those of the warm-up included. Growth of this list beyond that
    // would be counted as an allocation of the game.
    haptics.taps.reserve(1 << 20);  // the recording device's own list is not the game's

    const engine::AssetReference reference("tmpl_pickup_coin");
    auto round = [&] {
        engine::Task<fendrel::PickUp*> spawn = spawner.Spawn(reference, {0, 0, 20});
        // The result is read at once with no frame in between, so the spawn has to finish within
        // the call.
        fendrel::PickUp* pickUp = spawn.Result();
        // Called directly because physics would not report it: the coin is at z = 20 and the
        // player was never moved there.
        pickUp->OnTriggerEnter(playerTrigger);
        // This frame is inside the timing, so the figure per round includes one engine frame.
        engine.Frame(1.0f / 60.0f);  // the burst goes back to its pool
        benchmark::DoNotOptimize(pickUp);
    };
    for (int i = 0; i < 64; ++i) {
        round();
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        round();
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_pick_up"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError("a warm pick-up spawned, collected and returned allocated");
    }
}
BENCHMARK(BM_PickUpFromAWarmPoolCollectedAndReturned)->Unit(benchmark::kMicrosecond);

}  // namespace
