#pragma once
// The scene's skill spawner: loads each skill template once by reference, lends instances from the
// scene-wide pool under their parent and sets them up. Unloading (also when it is destroyed)
// releases the skill pools, then every template it loaded.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/ISkillSpawner.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <vector>

namespace fendrel {

class SkillSpawner final : public engine::Component, public ISkillSpawner, public IAssetMemoryManager {
public:
    void Construct(IPool& pool, ISkillInitializer& skillInitializer, ISaveLoadService& saveLoadService,
                   IAssetManager& assetManager, IProjectileSpawner& projectileSpawner,
                   IVfxSpawner& vfxSpawner, ISfxPlayer* sfxPlayer, IFollowingCamera& followingCamera);

    engine::Task<Skill*> GetSkill(engine::AssetReference assetReference, engine::Transform* parent) override;
    void UnloadAssets() override;

    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    void Awake() override;
    void OnDestroy() override;

    std::vector<engine::AssetReference> _loadedAssetReferences;
    IAssetManager* _assetManager = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::Ref<IPool> _pool;
    ISkillInitializer* _skillInitializer = nullptr;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
};

}  // namespace fendrel
