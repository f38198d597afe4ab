/*
 * Builds the level under this object and lends pooled objects into it during play. Start launches
 * Spawn, which picks a template from the saved progress; CreateEnvironment loads and instantiates
 * it, and LoadLevelTemplates then loads ahead what play will ask for. Chest pieces, coins, gems
 * and enemies all go through SpawnPooled. Loads are awaited, so the code after a wait first checks
 * that the spawner still exists. UnloadAssets undoes the build, guarded by `_built`.
 */
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/EnemySettings.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <algorithm>

namespace fendrel {

using engine::Quaternion;
using engine::Vector3;

// Has to run before Start, since Spawn gives up without the save service. Services taken by
// reference are required; those taken by pointer may be null.
void EnvironmentSpawner::Construct(IAssetManager& assetManager, ISaveLoadService& saveLoadService,
                                   engine::Container& container, IPool& pool,
                                   IStatInitializer& statInitializer, IInventory* inventory,
                                   IFollowingCamera* cameraRig, IUIManager* uiManager,
                                   IHapticsService* hapticsService, IDamageTextSpawner* damageTextSpawner,
                                   ILootManager* lootManager, IVfxSpawner* vfxSpawner) {
    _assetManager = &assetManager;
    _saveLoadService = &saveLoadService;
    // Points into the save service's own data, so Spawn reads the counters as they stand when it
    // runs.
    _progressData = &saveLoadService.PersistentData().ProgressData;
    _inventory = inventory;
    _container = &container;
    // A Ref rather than a raw pointer, because it is used after waits, when the pool may be gone.
    _pool = engine::Ref<IPool>(&pool);
    _cameraRig = cameraRig;
    _uiManager = uiManager;
    _statInitializer = &statInitializer;
    _hapticsService = hapticsService;
    _damageTextSpawner = damageTextSpawner;
    _lootManager = lootManager;
    _vfxSpawner = vfxSpawner;
    // The same spawner as above, kept a second time as a Ref: the raw pointer is handed to
    // enemies, while this one is tested before each call made here, including those during
    // teardown.
    _effectSpawner = engine::Ref<IVfxSpawner>(vfxSpawner);
}

void EnvironmentSpawner::Start() {
    // Start cannot wait, so the build runs on by itself.
    Spawn().Forget();
}

engine::Task<> EnvironmentSpawner::Spawn() {
    if (_environmentContainer == nullptr || _saveLoadService == nullptr) {
        engine::Log::Error(
            "Error. EnvironmentSpawner has no EnvironmentContainer or services to build a level");
        co_return;
    }
    // The tutorial level is built until the introduction's id is among the passed ones; that
    // branch leaves the multipliers untouched.
    const auto& passed = _saveLoadService->PersistentData().TutorialProgressData.PassedTutorialIds;
    const bool tutorial =
        std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) == passed.end();
    engine::AssetReference reference;
    if (tutorial) {
        reference = _environmentContainer->TutorialReference();
    } else {
        const ProgressData& progress = *_progressData;
        // The template follows the global level, while the multipliers below follow the level
        // within the mission.
        reference = _environmentContainer->GetMissionAssetReference(progress.Chapter, progress.Mission,
                                                                    progress.GlobalLevel);
        const auto lookUp = [&progress](const InteractableModifierContainer* modifier) {
            // A modifier that is not set counts as a factor of 1, which changes nothing.
            return modifier != nullptr
                       ? modifier->GetModifierValue(progress.Chapter, progress.Mission, progress.MissionLevel)
                       : 1.0f;
        };
        // Looked up before the build, so that the multipliers already hold this level's values
        // when its objects come to life.
        _weaponMultiplier = lookUp(_weaponModifier);
        _capacityMultiplier = lookUp(_capacityModifier);
        _statMultiplier = lookUp(_statModifier);
    }
    engine::Task<> create = CreateEnvironment(std::move(reference));
    co_await create;
}

// The reference is taken by value because a coroutine outlives the call that started it; a
// reference to the caller's variable could dangle after the wait.
engine::Task<> EnvironmentSpawner::CreateEnvironment(engine::AssetReference reference) {
    // After the wait `this` may be destroyed, so no member may be touched until this Ref has been
    // tested.
    const engine::Ref<EnvironmentSpawner> self(this);
    // A local copy, since the release below has to work when the members are gone.
    IAssetManager* assetManager = _assetManager;
    _assetReference = reference;
    engine::Task<engine::Prefab*> load = assetManager->LoadGameObjectAsset(reference);
    engine::Prefab* prefab = co_await load;
    // The scene may have gone while the template loaded: nothing to build it under, and nobody
    // left to release it later.
    if (!self) {
        assetManager->UnloadAssetByReference(reference);
        co_return;
    }
    // A failed load builds nothing and leaves `_built` as it was.
    if (prefab == nullptr) {
        co_return;
    }
    engine::GameObject& level = _container->InstantiatePrefab(*prefab, &GetTransform());
    // The coins, gems and chest pieces of the flight are lent under the spawner: room for them now
    // rather than when the first chest breaks.
    GetTransform().ReserveChildren(kLentChildren);
    // Every pooled object may be lent into the level's scene at once: its table makes room for
    // them now rather than doubling mid-flight.
    if (IPool* pool = _pool.Get(); pool != nullptr && GetGameObject().GetScene() != nullptr) {
        engine::Scene& scene = *GetGameObject().GetScene();
        scene.Reserve(scene.ObjectCount() + pool->PooledObjectCount());
    }
    // Set before the root is checked, so that a level without an Environment is still destroyed
    // and its template released by UnloadAssets.
    _built = true;
    _level = engine::Ref<engine::GameObject>(&level);
    _environment = engine::Ref<Environment>(level.GetComponent<Environment>());
    // Only logged: the level stays in place, but LoadLevelTemplates finds no controller and loads
    // nothing ahead.
    if (!_environment) {
        engine::Log::Error("Error. The level template {} has no Environment on its root",
                           reference.RuntimeKey());
    }
    LoadLevelTemplates();
    engine::Log::Info("EnvironmentSpawner: built the level {}", reference.RuntimeKey());
}

void EnvironmentSpawner::LoadLevelTemplates() {
    InteractableController* controller = _environment ? _environment->GetInteractableController() : nullptr;
    IVfxSpawner* spawner = _effectSpawner.Get();
    // Skips all the loading ahead, coins and enemies included. They can still be spawned, as
    // SpawnPooled loads its template itself.
    if (controller == nullptr || spawner == nullptr || _assetManager == nullptr) {
        return;
    }
    for (const Interactable* interactable : controller->Interactables()) {
        if (interactable != nullptr) {
            // The list is a field because UnloadAssets walks it again to release each effect.
            interactable->CollectEffectReferences(_effectReferences);
        }
    }
    // Not awaited: the templates the pool holds are ready at once, and the level starts meanwhile.
    for (const engine::AssetReference& effect : _effectReferences) {
        spawner->Load(effect).Forget();
    }
    // What this spawner lends in play is loaded now too, as its first loan would, and stays loaded.
    const auto lend = [this](const engine::AssetReference& reference) {
        if (reference.RuntimeKeyIsValid()) {
            _assetManager->LoadGameObjectAsset(reference).Forget();
        }
    };
    lend(_coinReference);
    lend(_gemReference);
    // Entry 0 is also the one SpawnEnemy uses, so the template loaded here is the one play will
    // need.
    if (_enemySettings != nullptr && _enemySettings->GetEnemyReference(0).RuntimeKeyIsValid()) {
        // Started only after the loop over the effect list has ended, because it may append to
        // that list and so invalidate a running loop.
        LoadEnemyTemplate(_enemySettings->GetEnemyReference(0)).Forget();
    }
    for (const Interactable* interactable : controller->Interactables()) {
        // A dynamic_cast of null yields null, so empty entries drop out here without a test of
        // their own.
        if (const auto* chest = dynamic_cast<const CapacityChest*>(interactable)) {
            for (const engine::AssetReference& piece : chest->ChestPieces()) {
                lend(piece);
            }
        }
    }
}

// Loads the enemy template ahead, then adds its explosion to the level's effects, provided the
// level that asked for it is still the current one.
engine::Task<> EnvironmentSpawner::LoadEnemyTemplate(engine::AssetReference reference) {
    const engine::Ref<EnvironmentSpawner> self(this);
    const engine::Ref<engine::GameObject> level = _level;
    engine::Task<Enemy*> load = _assetManager->LoadAhead<Enemy>(reference, "enemy");
    Enemy* original = co_await load;
    // The level may have gone, or another taken its place, while the template loaded.
    if (!self || original == nullptr || !level || _level.Get() != level.Get()) {
        co_return;
    }
    // Its explosion is named by the template, not by the level's objects: loaded and released
    // with the level's other effects.
    const engine::AssetReference& explosion = original->ExplosionVfx();
    IVfxSpawner* spawner = _effectSpawner.Get();
    // An explosion that is already listed is skipped, so it is not loaded and later released a
    // second time on the enemy's account.
    if (spawner == nullptr || !explosion.RuntimeKeyIsValid() ||
        std::find(_effectReferences.begin(), _effectReferences.end(), explosion) != _effectReferences.end()) {
        co_return;
    }
    // Listed together with its Load, so that UnloadAssets makes the matching Unload.
    _effectReferences.push_back(explosion);
    spawner->Load(explosion).Forget();
}

// The shared path of all lent objects: load the template, take an instance from the pool,
// initialize it, activate it, then call back. The arguments are taken by value so they survive the
// wait. The result is null, and `onCreated` is not called, when the load fails or the spawner or
// the pool has gone.
template <class T, class TInitialize, class TOnCreated>
engine::Task<T*> EnvironmentSpawner::SpawnPooled(engine::AssetReference reference, Vector3 position,
                                                 Quaternion rotation, TInitialize initialize,
                                                 TOnCreated onCreated) {
    const engine::Ref<EnvironmentSpawner> self(this);
    engine::Task<T*> load = _assetManager->LoadAsset<T>(reference);
    T* original = co_await load;
    // Testing `self` also protects `initialize`, because the lambdas passed in capture `this`.
    if (original == nullptr || !self) {
        co_return nullptr;
    }
    IPool* pool = _pool.Get();
    T* instance =
        pool != nullptr ? pool->GetComponent(*original, position, rotation, &GetTransform()) : nullptr;
    if (instance == nullptr) {
        co_return nullptr;
    }
    // Initialized before activation, so that whatever activation sets off finds the services in
    // place.
    initialize(*instance);
    instance->GetGameObject().SetActive(true);
    // An empty std::function tests false, which makes the callback optional.
    if (onCreated) {
        onCreated(*instance);
    }
    co_return instance;
}

// Not a coroutine itself: it hands back the task of SpawnPooled, which keeps the lambda and the
// callback alive until the load ends.
engine::Task<ChestPiece*> EnvironmentSpawner::SpawnChestPiece(engine::AssetReference assetReference,
                                                              Vector3 position, Quaternion rotation,
                                                              std::function<void(ChestPiece&)> onCreated) {
    return SpawnPooled<ChestPiece>(
        std::move(assetReference), position, rotation,
        [this](ChestPiece& piece) {
            // The fields are read when the lambda runs, after the load, so the pool pointer is the
            // one valid at that moment.
            piece.Initialize(_cameraRig, _uiManager, _pool.Get(), _statInitializer, _hapticsService);
        },
        std::move(onCreated));
}

engine::Task<ResourceItem*> EnvironmentSpawner::SpawnCoin(Vector3 position, Quaternion rotation,
                                                          std::function<void(ResourceItem&)> onCreated) {
    return SpawnResource(_coinReference, position, rotation, std::move(onCreated));
}

engine::Task<ResourceItem*> EnvironmentSpawner::SpawnGem(Vector3 position, Quaternion rotation,
                                                         std::function<void(ResourceItem&)> onCreated) {
    return SpawnResource(_gemReference, position, rotation, std::move(onCreated));
}

// Coins and gems differ only in their template. The reference is copied into SpawnPooled before
// any wait, so it need not outlive this call.
engine::Task<ResourceItem*> EnvironmentSpawner::SpawnResource(const engine::AssetReference& reference,
                                                              Vector3 position, Quaternion rotation,
                                                              std::function<void(ResourceItem&)> onCreated) {
    return SpawnPooled<ResourceItem>(
        reference, position, rotation,
        [this](ResourceItem& item) {
            item.Initialize(_cameraRig, _uiManager, _pool.Get(), _statInitializer, _inventory,
                            _hapticsService, _lootManager);
        },
        std::move(onCreated));
}

engine::Task<Enemy*> EnvironmentSpawner::SpawnEnemy(Vector3 position, Quaternion rotation,
                                                    EnemyCreated onCreated) {
    // Without enemy settings an empty reference goes into the load.
    engine::AssetReference reference =
        _enemySettings != nullptr ? _enemySettings->GetEnemyReference(0) : engine::AssetReference();
    return SpawnPooled<Enemy>(
        std::move(reference), position, rotation,
        [this](Enemy& enemy) {
            enemy.Initialize(this, _vfxSpawner, _statInitializer, _pool.Get(), _hapticsService,
                             _damageTextSpawner);
        },
        std::move(onCreated));
}

engine::Vector2 EnvironmentSpawner::GetFinishRange(int mission) const {
    return _finishSettings != nullptr ? _finishSettings->GetRange(mission) : FinishSettings::kDefaultRange;
}

// Takes the level down in reverse: the instance first, then its effects, and last the template it
// was made from.
void EnvironmentSpawner::UnloadAssets() {
    if (!_built) {
        return;
    }
    // Cleared at once, so that a second call before another build does nothing and releases
    // nothing twice.
    _built = false;
    // The level may already be gone with its scene; the assets are released all the same.
    if (engine::GameObject* level = _level.Get()) {
        engine::Destroy(*level);
    }
    // A LoadEnemyTemplate still waiting sees that its level is no longer current and stops, so it
    // adds nothing to the list after it is cleared.
    _level = nullptr;
    _environment = nullptr;
    if (IVfxSpawner* spawner = _effectSpawner.Get()) {
        for (const engine::AssetReference& effect : _effectReferences) {
            spawner->Unload(effect);
        }
    }
    // Emptied so that the next level does not release these effects again.
    _effectReferences.clear();
    if (_assetManager != nullptr) {
        _assetManager->UnloadAssetByReference(_assetReference);
    }
}

void EnvironmentSpawner::OnDestroy() {
    // Covers a scene that goes without an earlier UnloadAssets; after one, the guard makes this a
    // no-op.
    UnloadAssets();
}

}  // namespace fendrel
