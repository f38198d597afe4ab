/*
 * Turns a level number into a ready weapon: the level's settings name a template, the asset
 * manager loads it, and the shared pool supplies a copy that is initialised and switched on. Start
 * loads the templates of the distinct levels ahead of time through the same settings lookup.
 * Create answers null when a step it checks fails, so callers must test the result. Template
 * references pass through RememberLoaded, and UnloadAssets releases what that list holds.
 */
#include "game/Scripts/Game/WeaponSystem/WeaponSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponInitializer.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

void WeaponSpawner::Construct(IPool& pool, IProjectileSpawner& projectileSpawner,
                              IWeaponInitializer& weaponInitializer, IStatInitializer& statInitializer,
                              IAssetManager& assetManager, IHapticsService* hapticsService) {
    _pool = engine::Ref<IPool>(&pool);
    _projectileSpawner = &projectileSpawner;
    _weaponInitializer = &weaponInitializer;
    _statInitializer = &statInitializer;
    _assetManager = &assetManager;
    _hapticsService = hapticsService;
}

engine::Task<Weapon*> WeaponSpawner::CreateWeapon(int level) {
    return Create(level, {});
}

engine::Task<Weapon*> WeaponSpawner::CreateWeaponWithCancellation(
    int level, engine::CancellationToken cancellationToken) {
    return Create(level, std::move(cancellationToken));
}

// Levels count from 1 and the settings from index 0: level 3 reads index 2, and level 0 asks for
// index -1, which gives null.
const WeaponSettings* WeaponSpawner::GetWeaponSettings(int level) const {
    return _weaponInitializer != nullptr ? _weaponInitializer->GetWeaponSettings(level - 1) : nullptr;
}

engine::Task<Weapon*> WeaponSpawner::Create(int level, engine::CancellationToken cancellationToken) {
    const engine::Ref<WeaponSpawner> self(this);
    // A level below 1 or an empty container has no settings: no weapon.
    const WeaponSettings* settings = GetWeaponSettings(level);
    // Construct sets the asset manager together with the projectile spawner and the stat
    // initialiser, so this check also covers their use below.
    if (settings == nullptr || _assetManager == nullptr) {
        co_return nullptr;
    }
    const engine::AssetReference& reference = settings->WeaponReference();
    RememberLoaded(_loadedAssetReferences, reference);
    engine::Task<Weapon*> load = _assetManager->LoadAsset<Weapon>(reference, std::move(cancellationToken));
    Weapon* original = co_await load;
    // The wait may outlast the spawner, so self is tested before GetGameObject() touches the
    // component. A switched-off spawner makes nothing either.
    if (original == nullptr || !self || !GetGameObject().ActiveInHierarchy()) {
        co_return nullptr;
    }
    IPool* pool = _pool.Get();
    if (pool == nullptr) {
        co_return nullptr;
    }
    Weapon* weapon = pool->GetComponent(*original, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                                        &GetTransform());
    if (weapon == nullptr) {
        co_return nullptr;
    }
    // Initialised first, so that switching the weapon on finds its level and services already set.
    weapon->Initialize(level, *this, *pool, *_projectileSpawner, *_statInitializer, _hapticsService);
    weapon->GetGameObject().SetActive(true);
    co_return weapon;
}

void WeaponSpawner::Start() {
    if (_assetManager == nullptr) {
        return;
    }
    // Levels past the last entry reuse it: the first repeat ends the list.
    std::vector<const WeaponSettings*> levels;
    // With 3 entries, level 4 gives the third entry again and ends the walk at 3 levels. The
    // settings lookup clamps, so without that test the loop would never end.
    for (int level = 1;; ++level) {
        const WeaponSettings* settings = GetWeaponSettings(level);
        if (settings == nullptr || (!levels.empty() && settings == levels.back())) {
            break;
        }
        levels.push_back(settings);
    }
    _loadedAssetReferences.reserve(levels.size());
    for (const WeaponSettings* settings : levels) {
        LoadAhead(*settings).Forget();
    }
}

engine::Task<> WeaponSpawner::LoadAhead(const WeaponSettings& settings) {
    // Copied: the settings asset may be released while the load waits.
    const engine::AssetReference reference = settings.WeaponReference();
    // The projectile load is started first and left to run on its own; only the template is
    // awaited.
    if (settings.ProjectileSettings() != nullptr && _projectileSpawner != nullptr) {
        _projectileSpawner->Load(*settings.ProjectileSettings()).Forget();
    }
    RememberLoaded(_loadedAssetReferences, reference);
    engine::Task<Weapon*> load = _assetManager->LoadAhead<Weapon>(reference, "weapon");
    co_await load;
}

void WeaponSpawner::ParentChild(engine::Transform& child) {
    child.SetParent(&GetTransform());
}

void WeaponSpawner::UnloadAssets() {
    if (_assetManager != nullptr) {
        for (const engine::AssetReference& reference : _loadedAssetReferences) {
            _assetManager->UnloadAssetByReference(reference);
        }
    }
    // Emptied so that a second call does not release the same references again.
    _loadedAssetReferences.clear();
}

}  // namespace fendrel
