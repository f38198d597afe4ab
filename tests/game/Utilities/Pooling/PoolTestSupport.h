/*
 * Gives pool tests an object that records how it was injected and warmed up, builders that put
 * together its prefab and an effect prefab, and an asset manager backed by a plain map. A test
 * puts prefabs into the map under the runtime key that its references carry, and reads the
 * counters afterwards. The injection and warm-up totals are static, so they run on across
 * instances and tests until something sets them back.
 */
#pragma once
// Pooled test objects, their prefabs, and an asset manager that serves prefabs by key at once.
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"
#include "game/Scripts/Utilities/VFX/ParticleVfx.h"

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/render/ParticleSystem.h"

#include <map>
#include <string>
#include <vector>

namespace pool_test {

// Counts its injections and warm-ups: once per instance, never on reuse.
class Pooled final : public engine::Component, public fendrel::IPoolable {
public:
    static inline int injections = 0;
    static inline int warmUps = 0;
    int timesWarmed = 0;
    bool injectedBeforeWarmUp = false;
    bool activeWhenWarmed = false;
    void Construct(engine::Container&) { ++injections; }
    void WarmUp() override {
        ++warmUps;
        ++timesWarmed;
        // Reads the shared total, so the flag means that some instance had been injected by now;
        // set injections to 0 before creating the one under test.
        injectedBeforeWarmUp = injections > 0;
        activeWhenWarmed = GetGameObject().ActiveInHierarchy();
    }
    engine::Component* OriginalPrefab() const override { return _original.Get(); }
    void SetOriginalPrefab(engine::Component* original) override { _original = original; }

private:
    engine::Ref<engine::Component> _original;
};

inline void BuildPooled(engine::BuildContext& ctx, engine::GameObject& root) {
    ctx.Add<Pooled>(root);
}

// An effect with a particle system and a delay of `delay` seconds.
inline engine::PrefabBuilder EffectBuilder(float delay) {
    // The delay is captured by value because the builder runs after this function has returned.
    return [delay](engine::BuildContext& ctx, engine::GameObject& root) {
        auto& particles = ctx.Add<engine::ParticleSystem>(root);
        auto& vfx = ctx.Add<fendrel::ParticleVfx>(root);
        vfx.SetParticleSystem(&particles);
        vfx.SetReturnToPoolDelay(delay);
    };
}

class PrefabAssetManager final : public fendrel::IAssetManager {
public:
    std::map<std::string, engine::Prefab*> prefabs;
    std::vector<std::string> unloaded;
    int loads = 0;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& reference,
                                                      engine::CancellationToken) override {
        ++loads;
        // at() throws std::out_of_range for a key that was not put into the map, instead of
        // passing on a null prefab.
        co_return prefabs.at(reference.RuntimeKey());
    }
    void UnloadAssetByReference(const engine::AssetReference& reference) override {
        // Records the key and leaves the prefab in the map, so the same reference can be loaded
        // again.
        unloaded.push_back(reference.RuntimeKey());
    }
};

}  // namespace pool_test
