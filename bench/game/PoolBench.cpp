// A pooled effect lent and taken back, as every hit does: get, activate, return. Once the pool is
// warm a pair must not allocate.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/ParticleVfx.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

// Times one loan and return on a real MainPool, using a prefab whose builder puts a particle
// system and the effect that plays it on one root. Each pair asks the pool with the template's
// component, activates and plays the instance, then forces it back before the next pair starts.
// The pool must get its container before its object is activated and before the first loan.
void BuildEffect(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& particles = ctx.Add<engine::ParticleSystem>(root);
    auto& vfx = ctx.Add<fendrel::ParticleVfx>(root);
    vfx.SetParticleSystem(&particles);
}

void BM_PoolGetAndReturnEffect(benchmark::State& state) {
    engine::Engine engine;
    engine::Container container;
    engine::Prefab prefab("VfxHit", &BuildEffect);
    // Created inactive, so the pool can be added and given its container before the object goes
    // live further down.
    engine::GameObject& project = engine::GameObject::Create("Project", nullptr, false);
    fendrel::MainPool& pool = project.AddComponent<fendrel::MainPool>();
    container.Bind<fendrel::IPool>().FromInstance(pool);
    pool.Construct(container);
    project.SetActive(true);
    engine::GameObject& level = engine::GameObject::Create("Level");
    // The lookup is dereferenced unchecked, which holds because BuildEffect always adds a
    // ParticleVfx to the root.
    auto& original = *prefab.Template().GetComponent<fendrel::ParticleVfx>();

    auto pair = [&] {
        fendrel::ParticleVfx* effect =
            pool.GetComponent(original, {1, 2, 3}, engine::Quaternion::Identity(), &level.GetTransform());
        effect->GetGameObject().SetActive(true);
        effect->Play();
        // Returns the effect without waiting for its particles to end. The next pair can then
        // borrow the same instance, so the pool need not make another.
        effect->ForcedReturnToPool();
        benchmark::DoNotOptimize(effect);
    };
    // Warm: the instance exists and every list it joins has grown to its working size.
    for (int i = 0; i < 64; ++i) {
        pair();
        engine.Frame(1.0f / 60.0f);
    }

    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        // No frame runs here, unlike in the warm-up, so the time is that of the pair alone.
        pair();
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_pair"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError("a warm pool get and return allocated");
    }
}
BENCHMARK(BM_PoolGetAndReturnEffect);

}  // namespace
