#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/VfxBase.h"

#include <algorithm>
#include <stdexcept>

namespace fendrel {

using engine::AssetReference;
using engine::Quaternion;
using engine::Task;
using engine::Vector3;

void VfxSpawner::Construct(IPool& pool, IAssetManager& assetManager) {
    _pool = engine::Ref<IPool>(&pool);
    _assetManager = &assetManager;
}

void VfxSpawner::Awake() {
    // Room for the effects that follow targets at one time, so that the per-frame list never grows in play.
    _followingEffects.reserve(64);
    // Room for every effect template of the catalogue (a dozen today), loaded ahead or on first use.
    _loadedAssetReferences.reserve(32);
    // The effects play under this spawner: muzzle flashes and hits in the busiest fight keep well
    // over a hundred of them alive at once, and the list would otherwise grow mid-flight.
    GetTransform().ReserveChildren(kEffectChildren);
}

Task<VfxBase*> VfxSpawner::Spawn(const AssetReference& assetReference, Vector3 position) {
    return SpawnEffect(assetReference, position, Quaternion::Identity(), Form::Plain, {}, 1.0f, {});
}

Task<VfxBase*> VfxSpawner::Spawn(const AssetReference& assetReference, Vector3 position, Vector3 vector,
                                 float scale) {
    return SpawnEffect(assetReference, position, Quaternion::Identity(), Form::Facing, vector, scale, {});
}

Task<VfxBase*> VfxSpawner::Spawn(const AssetReference& assetReference, Vector3 position,
                                 Quaternion rotation) {
    return SpawnEffect(assetReference, position, rotation, Form::Plain, {}, 1.0f, {});
}

Task<VfxBase*> VfxSpawner::SpawnOnTarget(const AssetReference& assetReference, engine::Transform& target,
                                         Vector3 offset) {
    return SpawnEffect(assetReference, target.Position(), Quaternion::Identity(), Form::OnTarget, offset,
                       1.0f, engine::Ref<engine::Transform>(&target));
}

Task<VfxBase*> VfxSpawner::SpawnEffect(AssetReference assetReference, Vector3 position, Quaternion rotation,
                                       Form form, Vector3 vector, float scale,
                                       engine::Ref<engine::Transform> target) {
    engine::Ref<VfxSpawner> self(this);
    RememberLoaded(_loadedAssetReferences, assetReference);
    if (_assetManager == nullptr) {
        engine::Log::Error("Error. VfxSpawner has no asset manager");
        co_return nullptr;
    }
    Task<engine::Prefab*> load = _assetManager->LoadGameObjectAsset(assetReference);
    engine::Prefab* prefab = co_await load;
    VfxBase* original = prefab != nullptr ? prefab->Template().GetComponent<VfxBase>() : nullptr;
    if (prefab != nullptr && original == nullptr) {
        _assetManager->UnloadAssetByReference(assetReference);
        throw std::runtime_error(IAssetManager::MissingComponentMessage(typeid(VfxBase)));
    }
    // The load may finish after the spawner, or the followed target, is gone.
    if (!self || original == nullptr) {
        co_return nullptr;
    }
    IPool* pool = _pool.Get();
    if (pool == nullptr) {
        co_return nullptr;
    }
    if (form == Form::OnTarget) {
        if (!target) {
            co_return nullptr;
        }
        position = target->Position();
    }
    VfxBase* effect = pool->GetComponent(*original, position, rotation, &GetTransform());
    if (effect == nullptr) {
        co_return nullptr;
    }
    engine::Transform& transform = effect->GetTransform();
    if (form == Form::Facing) {
        // An approximately zero direction has no facing of its own: the effect faces up.
        if (vector.SqrMagnitude() < 1e-10f) {
            vector = Vector3::Up();
        }
        transform.SetForward(vector);
        transform.SetLocalScale(Vector3(scale, scale, scale));
    } else if (form == Form::OnTarget) {
        transform.SetLocalScale(Vector3::One());
    }
    effect->GetGameObject().SetActive(true);
    if (form == Form::OnTarget) {
        effect->PlayOn(*target, vector);
        if (effect->IsFollowingTarget()) {
            _followingEffects.emplace_back(effect);
        }
    } else {
        effect->Play();
    }
    co_return effect;
}

Task<> VfxSpawner::Load(AssetReference assetReference) {
    RememberLoaded(_loadedAssetReferences, assetReference);
    if (_assetManager == nullptr) {
        engine::Log::Error("Error. VfxSpawner has no asset manager");
        co_return;
    }
    Task<VfxBase*> load = _assetManager->LoadAhead<VfxBase>(std::move(assetReference), "effect");
    co_await load;
}

void VfxSpawner::Unload(const AssetReference& assetReference) {
    const auto held = std::find(_loadedAssetReferences.begin(), _loadedAssetReferences.end(), assetReference);
    if (held == _loadedAssetReferences.end()) {
        return;
    }
    if (_assetManager != nullptr) {
        _assetManager->UnloadAssetByReference(assetReference);
    }
    _loadedAssetReferences.erase(held);
}

void VfxSpawner::Update() {
    for (size_t i = 0; i < _followingEffects.size();) {
        VfxBase* effect = _followingEffects[i].Get();
        if (effect != nullptr && !effect->IsPooledIdle() && effect->IsFollowingTarget()) {
            if (!effect->HasLostTarget()) {
                ++i;
                continue;
            }
            effect->ForcedReturnToPool();
        }
        // Returned, gone or no longer following: drop it (order does not matter here).
        _followingEffects[i] = _followingEffects.back();
        _followingEffects.pop_back();
    }
}

void VfxSpawner::UnloadAssets() {
    if (IPool* pool = _pool.Get()) {
        pool->ReleaseComponents<VfxBase>();
    }
    if (_assetManager != nullptr) {
        for (const AssetReference& reference : _loadedAssetReferences) {
            _assetManager->UnloadAssetByReference(reference);
        }
    }
    // Released once: a second call must not give back references it no longer holds.
    _loadedAssetReferences.clear();
}

void VfxSpawner::OnDestroy() {
    UnloadAssets();
}

}  // namespace fendrel
