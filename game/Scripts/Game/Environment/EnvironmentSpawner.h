#pragma once
// The "Game" scene's level builder: at its first frame it chooses the level for the saved progress
// (the tutorial until the introductory level is passed), fixes the three difficulty multipliers
// for it, loads its template and builds it under itself through the container. While the level
// lives it lends pooled coins, gems, chest pieces and enemies and hands out the finish wall's
// health range. Destroying it (or UnloadAssets) destroys the level and releases its template only:
// the pooled objects' templates stay loaded, so the pool's keys survive the scene's reload. The
// effects the level's objects name are loaded with the level and released with it, so no effect
// is loaded in the middle of play.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <functional>
#include <vector>

namespace fendrel {

class EnvironmentContainer;
class InteractableModifierContainer;
class FinishSettings;
class EnemySettings;
struct ProgressData;

class EnvironmentSpawner final : public engine::Component,
                                 public IEnvironmentSpawner,
                                 public IAssetMemoryManager {
public:
    // The services after the stat initializer only serve the pooled objects' set-up.
    void Construct(IAssetManager& assetManager, ISaveLoadService& saveLoadService,
                   engine::Container& container, IPool& pool, IStatInitializer& statInitializer,
                   IInventory* inventory, IFollowingCamera* cameraRig, IUIManager* uiManager,
                   IHapticsService* hapticsService, IDamageTextSpawner* damageTextSpawner,
                   ILootManager* lootManager, IVfxSpawner* vfxSpawner);

    // Scene data.
    void SetEnvironmentContainer(const EnvironmentContainer* environmentContainer) {
        _environmentContainer = environmentContainer;
    }
    void SetFinishSettings(const FinishSettings* finishSettings) { _finishSettings = finishSettings; }
    void SetEnemySettings(const EnemySettings* enemySettings) { _enemySettings = enemySettings; }
    void SetCollectibleReferences(engine::AssetReference coinReference, engine::AssetReference gemReference) {
        _coinReference = std::move(coinReference);
        _gemReference = std::move(gemReference);
    }
    void SetModifiers(const InteractableModifierContainer* weaponModifier,
                      const InteractableModifierContainer* capacityModifier,
                      const InteractableModifierContainer* statModifier) {
        _weaponModifier = weaponModifier;
        _capacityModifier = capacityModifier;
        _statModifier = statModifier;
    }

    Environment* CurrentEnvironment() const override { return _environment.Get(); }
    engine::Task<> Spawn() override;
    engine::Task<ChestPiece*> SpawnChestPiece(engine::AssetReference assetReference, engine::Vector3 position,
                                              engine::Quaternion rotation,
                                              std::function<void(ChestPiece&)> onCreated) override;
    engine::Task<ResourceItem*> SpawnCoin(engine::Vector3 position, engine::Quaternion rotation,
                                          std::function<void(ResourceItem&)> onCreated) override;
    engine::Task<ResourceItem*> SpawnGem(engine::Vector3 position, engine::Quaternion rotation,
                                         std::function<void(ResourceItem&)> onCreated) override;
    engine::Task<Enemy*> SpawnEnemy(engine::Vector3 position, engine::Quaternion rotation,
                                    EnemyCreated onCreated) override;
    engine::Vector2 GetFinishRange(int mission) const override;
    float GetWeaponMultiplier() const override { return _weaponMultiplier; }
    float GetCapacityMultiplier() const override { return _capacityMultiplier; }
    float GetStatMultiplier() const override { return _statMultiplier; }

    void UnloadAssets() override;

    // The level template in use (the tutorial's too); unset before Spawn.
    const engine::AssetReference& LevelReference() const { return _assetReference; }
    // The effect templates loaded for the level built, in its objects' order.
    const std::vector<engine::AssetReference>& LevelEffectReferences() const { return _effectReferences; }

private:
    static constexpr size_t kLentChildren = 128;  // the level and what is lent under the spawner

    void Start() override;
    void OnDestroy() override;
    engine::Task<> CreateEnvironment(engine::AssetReference reference);
    // The templates the level's objects will spawn: their effects, and what this spawner lends.
    void LoadLevelTemplates();
    // The enemy's template, and the effect it names, loaded with the level.
    engine::Task<> LoadEnemyTemplate(engine::AssetReference reference);
    engine::Task<ResourceItem*> SpawnResource(const engine::AssetReference& reference,
                                              engine::Vector3 position, engine::Quaternion rotation,
                                              std::function<void(ResourceItem&)> onCreated);
    // Loads the template's T, lends an instance under this spawner, lets `initialize` set it up,
    // activates it and hands it to `onCreated`.
    template <class T, class TInitialize, class TOnCreated>
    engine::Task<T*> SpawnPooled(engine::AssetReference reference, engine::Vector3 position,
                                 engine::Quaternion rotation, TInitialize initialize, TOnCreated onCreated);

    const EnvironmentContainer* _environmentContainer = nullptr;
    const FinishSettings* _finishSettings = nullptr;
    const EnemySettings* _enemySettings = nullptr;
    engine::AssetReference _coinReference;
    engine::AssetReference _gemReference;
    const InteractableModifierContainer* _weaponModifier = nullptr;
    const InteractableModifierContainer* _capacityModifier = nullptr;
    const InteractableModifierContainer* _statModifier = nullptr;
    float _weaponMultiplier = 1.0f;
    float _capacityMultiplier = 1.0f;
    float _statMultiplier = 1.0f;
    engine::AssetReference _assetReference;
    std::vector<engine::AssetReference> _effectReferences;
    engine::Ref<Environment> _environment;
    engine::Ref<engine::GameObject> _level;
    bool _built = false;
    ProgressData* _progressData = nullptr;

    IAssetManager* _assetManager = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _inventory = nullptr;
    engine::Container* _container = nullptr;
    engine::Ref<IPool> _pool;
    IFollowingCamera* _cameraRig = nullptr;
    IUIManager* _uiManager = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IHapticsService* _hapticsService = nullptr;
    IDamageTextSpawner* _damageTextSpawner = nullptr;
    ILootManager* _lootManager = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    // The same spawner, held weakly: at shutdown it may be gone before the level is released.
    engine::Ref<IVfxSpawner> _effectSpawner;
};

}  // namespace fendrel
