#pragma once
// Plays sound effects on emitters of the one emitter template, taken from the scene-wide pool, and
// keeps at most _maxInstances frequent sounds queued: the 31st stops the oldest.
//
// A queue entry is an emitter with the play serial of its lending. An entry whose emitter has gone
// back to the pool since (its sound ended) or been lent to another sound is stale: an eviction
// drops it without stopping anything, so one sound never stops another and no emitter is given
// back twice.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <deque>
#include <vector>

namespace fendrel {

class SfxPlayer final : public engine::Component, public ISfxPlayer, public IAssetMemoryManager {
public:
    void Construct(IPool& pool, IAssetManager& assetManager);

    void Initialize() override;
    engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position) override;
    engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position,
                                   engine::CancellationToken token) override;
    void PlayUISfx(AudioClipType audioClipType, float volume) override;
    void PlayGameSfx(AudioClipType audioClipType, float volume);

    bool CanPlaySfx(const SfxSettings& settings);
    void Return(SfxBase& sfxBase);
    void UnloadAssets() override;

    engine::Task<SfxBase*> GetVfx(const engine::AssetReference& assetReference);
    engine::Task<SfxBase*> GetVfxCancellation(const engine::AssetReference& assetReference,
                                              engine::CancellationToken cancellationToken);

    size_t QueuedCount() const { return _queued.size(); }

    // Scene data.
    void SetSfxEmitterReference(engine::AssetReference reference) {
        _sfxEmitterReference = std::move(reference);
    }
    void SetMaxInstances(int maxInstances) { _maxInstances = maxInstances; }

private:
    struct Queued {
        engine::Ref<SfxBase> emitter;
        uint64_t playSerial = 0;
    };

    void OnDestroy() override;
    // The pool, or null once it is gone (the project context tears down in no set order).
    IPool* Pool() const { return _poolIsObject ? _poolRef.Get() : _pool; }
    IAssetManager* AssetManager() const {
        return _assetManagerIsObject ? _assetManagerRef.Get() : _assetManager;
    }

    engine::AssetReference _sfxEmitterReference;
    int _maxInstances = 30;
    std::deque<Queued> _queued;
    IPool* _pool = nullptr;
    engine::Ref<IPool> _poolRef;
    bool _poolIsObject = false;
    IAssetManager* _assetManager = nullptr;
    engine::Ref<IAssetManager> _assetManagerRef;
    bool _assetManagerIsObject = false;
    std::vector<engine::AssetReference> _loadedAssetReferences;
    bool _initialized = false;
};

}  // namespace fendrel
