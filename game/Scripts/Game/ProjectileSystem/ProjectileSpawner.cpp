/*
 * Turns projectile settings into a live, pooled projectile in the scene. Construct must supply the
 * services first, since without an asset manager or a pool Spawn yields null. Spawn awaits the
 * template, borrows an instance from the pool, initializes it and only then activates it, while
 * Load just warms the template. Both record the reference in one list, which UnloadAssets walks to
 * give the templates back.
 */
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

using engine::Vector3;

void ProjectileSpawner::Construct(IPool& pool, IAssetManager& assetManager, IVfxSpawner& vfxSpawner,
                                  ISfxPlayer* sfxPlayer) {
    _pool = engine::Ref<IPool>(&pool);
    _assetManager = &assetManager;
    _vfxSpawner = &vfxSpawner;
    _sfxPlayer = sfxPlayer;
}

void ProjectileSpawner::Awake() {
    _loadedAssetReferences.reserve(8);
}

engine::Task<Projectile*> ProjectileSpawner::Spawn(const ProjectileSettings& projectileSettings,
                                                   Vector3 position, Vector3 direction) {
    // The coroutine may resume after this component is destroyed, so this reference is checked
    // before any member is touched.
    const engine::Ref<ProjectileSpawner> self(this);
    const engine::AssetReference& reference = projectileSettings.Projectile();
    RememberLoaded(_loadedAssetReferences, reference);
    if (_assetManager == nullptr) {
        co_return nullptr;
    }
    engine::Task<Projectile*> load = _assetManager->LoadAsset<Projectile>(reference);
    Projectile* original = co_await load;
    // The scene may have gone, or the spawner been switched off, while the template loaded.
    if (original == nullptr || !self || !GetGameObject().ActiveInHierarchy()) {
        co_return nullptr;
    }
    IPool* pool = _pool.Get();
    if (pool == nullptr) {
        co_return nullptr;
    }
    const float length = direction.Magnitude();
    // A near-zero direction becomes the zero vector rather than being divided; (0, 3, 4) has
    // length 5 and becomes (0, 0.6, 0.8).
    const Vector3 facing = length > 0.00001f ? direction / length : Vector3::Zero();
    Projectile* projectile =
        pool->GetComponent(*original, position, engine::Quaternion::LookRotation(facing), &GetTransform());
    if (projectile == nullptr) {
        co_return nullptr;
    }
    projectile->Initialize(projectileSettings, *this, _vfxSpawner, _sfxPlayer, *pool);
    // Switched on last, so that the services are in place when the object becomes active.
    projectile->GetGameObject().SetActive(true);
    co_return projectile;
}

engine::Task<> ProjectileSpawner::Load(const ProjectileSettings& projectileSettings) {
    // Copied: the load may finish after the caller's settings are gone.
    const engine::AssetReference reference = projectileSettings.Projectile();
    RememberLoaded(_loadedAssetReferences, reference);
    if (_assetManager == nullptr) {
        co_return;
    }
    engine::Task<Projectile*> load = _assetManager->LoadAhead<Projectile>(reference, "projectile");
    co_await load;
}

void ProjectileSpawner::UnloadAssets() {
    // Pooled instances go before the templates they were made from.
    if (IPool* pool = _pool.Get()) {
        pool->ReleaseComponents<Projectile>();
    }
    if (_assetManager != nullptr) {
        for (const engine::AssetReference& reference : _loadedAssetReferences) {
            _assetManager->UnloadAssetByReference(reference);
        }
    }
    // An emptied list keeps the call from OnDestroy from unloading the same templates twice.
    _loadedAssetReferences.clear();
}

void ProjectileSpawner::OnDestroy() {
    UnloadAssets();
}

}  // namespace fendrel
