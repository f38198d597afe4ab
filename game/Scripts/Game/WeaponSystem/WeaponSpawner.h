#pragma once
// The "Game" scene's weapon spawner: loads each level's template once by reference and makes
// initialised weapons from the scene-wide pool, parented under itself until they are mounted.
// Every level's template and projectile are loaded when it starts, before anything flies: a
// weapon first handed over mid-flight is then made without a load.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <vector>

namespace fendrel {

class WeaponSpawner final : public engine::Component, public IWeaponSpawner, public IAssetMemoryManager {
public:
    void Construct(IPool& pool, IProjectileSpawner& projectileSpawner, IWeaponInitializer& weaponInitializer,
                   IStatInitializer& statInitializer, IAssetManager& assetManager,
                   IHapticsService* hapticsService);

    engine::Task<Weapon*> CreateWeapon(int level) override;
    const WeaponSettings* GetWeaponSettings(int level) const override;
    engine::Task<Weapon*> CreateWeaponWithCancellation(int level,
                                                       engine::CancellationToken cancellationToken) override;
    void ParentChild(engine::Transform& child) override;
    void UnloadAssets() override;

    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    void Start() override;
    engine::Task<Weapon*> Create(int level, engine::CancellationToken cancellationToken);
    engine::Task<> LoadAhead(const WeaponSettings& settings);

    std::vector<engine::AssetReference> _loadedAssetReferences;
    engine::Ref<IPool> _pool;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IAssetManager* _assetManager = nullptr;
    IWeaponInitializer* _weaponInitializer = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IHapticsService* _hapticsService = nullptr;
};

}  // namespace fendrel
