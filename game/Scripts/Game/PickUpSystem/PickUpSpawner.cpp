/*
 * Turns an asset reference into a live pick-up in two steps: GetPickUp loads the template, then
 * Spawn takes an instance from the pool and initialises it. SpawnAndMove builds on Spawn and adds
 * a movement. Loads can outlast the spawner, so the coroutines check for its destruction before
 * touching members after a wait. Construct must run first, and the recorded references let
 * UnloadAssets give the templates back.
 */
#include "game/Scripts/Game/PickUpSystem/PickUpSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/PickUpSystem/PickUp.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace fendrel {

using engine::AssetReference;
using engine::Task;
using engine::Vector3;

void PickUpSpawner::Construct(IPool& pool, IInventory* inventory, IAssetManager& assetManager,
                              IVfxSpawner* vfxSpawner, ISfxPlayer* sfxPlayer,
                              IFollowingCamera* followingCamera, engine::SignalBus* signalBus,
                              IHapticsService* hapticsService) {
    // The pool is held through a Ref and looked up at each use, so its absence can be noticed. The
    // other services are plain pointers and must outlive their use here.
    _pool = engine::Ref<IPool>(&pool);
    _inventory = inventory;
    _assetManager = &assetManager;
    _vfxSpawner = vfxSpawner;
    _sfxPlayer = sfxPlayer;
    _followingCamera = followingCamera;
    _signalBus = signalBus;
    _hapticsService = hapticsService;
}

void PickUpSpawner::Awake() {
    _loadedAssetReferences.reserve(8);
}

Task<PickUp*> PickUpSpawner::GetPickUp(const AssetReference& assetReference) {
    // Recorded before the load starts, so that UnloadAssets also covers a template that is still
    // on its way.
    RememberLoaded(_loadedAssetReferences, assetReference);
    // Copied to a local because the spawner may be destroyed during the wait below; after it, this
    // coroutine reads no member.
    IAssetManager* assetManager = _assetManager;
    if (assetManager == nullptr) {
        throw std::logic_error("PickUpSpawner has no asset manager");
    }
    Task<engine::Prefab*> load = assetManager->LoadGameObjectAsset(assetReference);
    // The caller's reference is read before the first wait only: a load that has to wait keeps its
    // own copy for the release below. A loaded template is served without copying the key.
    std::optional<AssetReference> kept;
    if (!load.IsCompleted()) {
        kept.emplace(assetReference);
    }
    engine::Prefab* prefab = co_await load;
    // A null prefab and a prefab without a PickUp take the same path: release, then throw.
    PickUp* original = prefab != nullptr ? prefab->Template().GetComponent<PickUp>() : nullptr;
    if (original == nullptr) {
        assetManager->UnloadAssetByReference(kept ? *kept : assetReference);
        throw std::runtime_error(IAssetManager::MissingComponentMessage(typeid(PickUp)));
    }
    co_return original;
}

Task<PickUp*> PickUpSpawner::Spawn(const AssetReference& assetReference, Vector3 position) {
    // Watches this spawner across the wait; without it, the code after the load could not tell
    // whether members may still be read.
    const engine::Ref<PickUpSpawner> self(this);
    Task<PickUp*> load = GetPickUp(assetReference);
    PickUp* original = nullptr;
    try {
        original = co_await load;
    } catch (...) {
        // A spawner destroyed meanwhile released the load itself: that is no failure of the spawn.
        if (!self) {
            co_return nullptr;
        }
        throw;
    }
    // The scene may have gone while the template loaded: nothing is taken from the pool then.
    if (!self) {
        co_return nullptr;
    }
    IPool* pool = _pool.Get();
    // The instance is placed at the position without rotation and parented to the spawner. A
    // missing pool gives null, so callers have to handle a null result.
    PickUp* pickUp = pool != nullptr ? pool->GetComponent(*original, position, engine::Quaternion::Identity(),
                                                          &GetTransform())
                                     : nullptr;
    if (pickUp == nullptr) {
        co_return nullptr;
    }
    // Set up before it is activated, so the pick-up has its services by the time it becomes
    // active.
    pickUp->Initialize(this, _inventory, _vfxSpawner, _sfxPlayer, pool, _followingCamera, _signalBus,
                       _hapticsService);
    pickUp->GetGameObject().SetActive(true);
    co_return pickUp;
}

Task<PickUp*> PickUpSpawner::SpawnAndMove(const AssetReference& assetReference, Vector3 position,
                                          Vector3 movePosition) {
    Task<PickUp*> spawn = Spawn(assetReference, position);
    PickUp* pickUp = co_await spawn;
    if (pickUp != nullptr) {
        pickUp->MoveToPosition(movePosition);
    }
    co_return pickUp;
}

Vector3 PickUpSpawner::SpawnPositionCheck(Vector3 position, float distance) {
    const Vector3 direction = engine::DefaultRandom().OnUnitSphere();
    // Sweeps a sphere along the random direction into a fixed buffer of three hits, which avoids
    // an allocation per call.
    const int hits = engine::Physics::SphereCastNonAlloc(
        position, kSpawnCheckRadius, direction, _sphereHits.data(), static_cast<int>(_sphereHits.size()),
        distance, kSpawnCheckLayers);
    if (hits == 0) {
        return position + direction * distance;
    }
    const Vector3 point = _sphereHits[0].point;
    // Steps back from the hit point towards the start. With the start at the origin and a hit at
    // (300, 0, 0), the result is (180, 0, 0).
    return point + (position - point).Normalized() * kSpawnCheckClearance;
}

void PickUpSpawner::UnloadAssets() {
    if (IPool* pool = _pool.Get()) {
        // Pooled instances go before the templates they were made from, so no pooled pick-up is
        // left relying on an unloaded asset.
        pool->ReleaseComponents<PickUp>();
    }
    if (_assetManager != nullptr) {
        for (const AssetReference& reference : _loadedAssetReferences) {
            _assetManager->UnloadAssetByReference(reference);
        }
    }
    // Released once: a second call must not give back references it no longer holds.
    _loadedAssetReferences.clear();
}

void PickUpSpawner::OnDestroy() {
    UnloadAssets();
}

}  // namespace fendrel
