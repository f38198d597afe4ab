#pragma once
// The "Game" scene's projectile spawner: loads each projectile template once by reference, lends
// instances from the scene-wide pool under itself, and hands out the level's spline. Destroying it
// releases the projectile pools and the templates it loaded.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/spline/SplineComputer.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <vector>

namespace fendrel {

class ProjectileSpawner final : public engine::Component,
                                public IProjectileSpawner,
                                public IAssetMemoryManager {
public:
    void Construct(IPool& pool, IAssetManager& assetManager, IVfxSpawner& vfxSpawner, ISfxPlayer* sfxPlayer);

    engine::SplineComputer* CurrentSplineComputer() const override { return _splineComputer.Get(); }
    engine::Task<Projectile*> Spawn(const ProjectileSettings& projectileSettings, engine::Vector3 position,
                                    engine::Vector3 direction) override;
    engine::Task<> Load(const ProjectileSettings& projectileSettings) override;
    void UnloadAssets() override;

    // Scene data.
    void SetSplineComputer(engine::SplineComputer* splineComputer) { _splineComputer = splineComputer; }
    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<IPool> _pool;
    IAssetManager* _assetManager = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    std::vector<engine::AssetReference> _loadedAssetReferences;
    engine::Ref<engine::SplineComputer> _splineComputer;
};

}  // namespace fendrel
