/*
 * Lends pooled emitters to sounds: PlaySfx checks the limit, awaits the emitter template, takes an
 * instance from the pool, configures and starts it, and queues it if the sound is frequent. The
 * emitter later comes back through Return. Construct has to run before the first play.
 * UnloadAssets, which also runs on destruction, releases the pooled emitters and then the loaded
 * assets.
 */
#include "game/Scripts/Services/Audio/SfxPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "game/Scripts/Services/Audio/SfxBase.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"

namespace fendrel {

void SfxPlayer::Construct(IPool& pool, IAssetManager& assetManager) {
    _pool = &pool;
    _poolRef = &pool;
    // Records whether the reference took hold. If it did, Pool() goes by the reference and gives
    // null once the pool is gone; otherwise the raw pointer is used, and that pool must outlive
    // this player. The asset manager is handled the same way.
    _poolIsObject = static_cast<bool>(_poolRef);
    _assetManager = &assetManager;
    _assetManagerRef = &assetManager;
    _assetManagerIsObject = static_cast<bool>(_assetManagerRef);
}

void SfxPlayer::Initialize() {
    // A restart from the boot scene starts up again; forgetting the loaded emitters then would
    // leave them loaded for good.
    if (_initialized) {
        return;
    }
    _loadedAssetReferences.clear();
    _initialized = true;
}

void SfxPlayer::OnDestroy() {
    UnloadAssets();
}

engine::Task<SfxBase*> SfxPlayer::PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position) {
    return PlaySfx(sfxSettings, position, {});
}

engine::Task<SfxBase*> SfxPlayer::PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position,
                                          engine::CancellationToken token) {
    // The check comes before the load and may already stop the oldest frequent sound.
    if (sfxSettings == nullptr || !CanPlaySfx(*sfxSettings)) {
        co_return nullptr;
    }
    // This player may be destroyed during the await, so self is tested before any member is
    // touched again. sfxSettings is a plain pointer that is read afterwards, so the caller must
    // keep it alive until the task ends.
    engine::Ref<SfxPlayer> self(this);
    engine::Task<SfxBase*> load = GetVfxCancellation(_sfxEmitterReference, std::move(token));
    SfxBase* emitterTemplate = co_await load;
    IPool* pool = self ? Pool() : nullptr;
    if (pool == nullptr || emitterTemplate == nullptr) {
        co_return nullptr;
    }
    SfxBase* emitter =
        pool->GetComponent(*emitterTemplate, position, engine::Quaternion::Identity(), &GetTransform());
    if (emitter == nullptr) {
        co_return nullptr;
    }
    emitter->Initialize(*sfxSettings, this);
    emitter->GetGameObject().SetActive(true);
    emitter->Play();
    // Queued only after Initialize, which sets the serial that marks this lending.
    if (sfxSettings->Frequent()) {
        _queued.push_back({engine::Ref<SfxBase>(emitter), emitter->PlaySerial()});
    }
    co_return emitter;
}

void SfxPlayer::PlayUISfx(AudioClipType, float) {}

void SfxPlayer::PlayGameSfx(AudioClipType, float) {}

bool SfxPlayer::CanPlaySfx(const SfxSettings& settings) {
    if (!settings.Frequent()) {
        return true;
    }
    if (static_cast<int>(_queued.size()) < _maxInstances) {
        return true;
    }
    // With _maxInstances at 30, a call that finds 30 entries takes out the oldest and leaves 29,
    // which makes room for the new sound. The entry is gone even when false is returned, so a
    // refused sound still frees a place for the next call.
    const Queued oldest = _queued.front();
    _queued.pop_front();
    SfxBase* emitter = oldest.emitter.Get();
    if (emitter == nullptr) {
        engine::Log::Info("Sfx already released.");
        return false;
    }
    if (emitter->PlaySerial() == oldest.playSerial) {
        emitter->Stop();
    }
    return true;
}

void SfxPlayer::Return(SfxBase& sfxBase) {
    if (IPool* pool = Pool()) {
        pool->ReturnComponent(sfxBase);
    }
}

void SfxPlayer::UnloadAssets() {
    // Emitters are released before the template they were made from is unloaded.
    if (IPool* pool = Pool()) {
        pool->ReleaseComponents<SfxBase>();
    }
    IAssetManager* assetManager = AssetManager();
    if (assetManager == nullptr) {
        return;
    }
    for (const engine::AssetReference& reference : _loadedAssetReferences) {
        assetManager->UnloadAssetByReference(reference);
    }
    _loadedAssetReferences.clear();
}

engine::Task<SfxBase*> SfxPlayer::GetVfx(const engine::AssetReference& assetReference) {
    return GetVfxCancellation(assetReference, {});
}

engine::Task<SfxBase*> SfxPlayer::GetVfxCancellation(const engine::AssetReference& assetReference,
                                                     engine::CancellationToken cancellationToken) {
    // Recorded before the load starts, so that UnloadAssets also covers a load still under way.
    RememberLoaded(_loadedAssetReferences, assetReference);
    IAssetManager* assetManager = AssetManager();
    if (assetManager == nullptr) {
        // Thrown straight from the call, not through the returned task, because this method is no
        // coroutine; within PlaySfx it ends that coroutine's own task.
        throw engine::OperationCanceled();
    }
    return assetManager->LoadAsset<SfxBase>(assetReference, std::move(cancellationToken));
}

}  // namespace fendrel
