#pragma once
// The scene's pick-up spawner: loads each pick-up template once by reference, lends instances from
// the scene-wide pool under itself and sets them up. It also finds free places for pick-ups. Unloading
// (also when it is destroyed) releases the pick-up pools, then every template it loaded.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/RaycastHit.h"
#include "game/Scripts/Game/PickUpSystem/IPickUpSpawner.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"

#include <array>
#include <vector>

namespace fendrel {

class IAssetManager;
class IFollowingCamera;
class IHapticsService;
class IInventory;
class IPool;
class ISfxPlayer;
class IVfxSpawner;

class PickUpSpawner final : public engine::Component, public IPickUpSpawner, public IAssetMemoryManager {
public:
    // The layers the free-place test avoids: the level's environment.
    static constexpr int kSpawnCheckLayers = 1 << 10;
    static constexpr float kSpawnCheckRadius = 60.0f;
    static constexpr float kSpawnCheckClearance = 120.0f;

    void Construct(IPool& pool, IInventory* inventory, IAssetManager& assetManager, IVfxSpawner* vfxSpawner,
                   ISfxPlayer* sfxPlayer, IFollowingCamera* followingCamera, engine::SignalBus* signalBus,
                   IHapticsService* hapticsService);

    // The template's PickUp; a failed load, or a template without one, fails the task.
    engine::Task<PickUp*> GetPickUp(const engine::AssetReference& assetReference);
    engine::Task<PickUp*> Spawn(const engine::AssetReference& assetReference,
                                engine::Vector3 position) override;
    // Spawns at `position`, then glides to `movePosition`.
    engine::Task<PickUp*> SpawnAndMove(const engine::AssetReference& assetReference, engine::Vector3 position,
                                       engine::Vector3 movePosition);
    // A place `distance` away in a random direction, or, when the level's environment is in the way,
    // one 120 away from the first thing hit on the side of `position`. A sweep that starts inside the
    // environment reports the start itself, which leaves `position` as it is.
    engine::Vector3 SpawnPositionCheck(engine::Vector3 position, float distance);

    void UnloadAssets() override;

    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<IPool> _pool;
    IInventory* _inventory = nullptr;
    IAssetManager* _assetManager = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IHapticsService* _hapticsService = nullptr;
    std::vector<engine::AssetReference> _loadedAssetReferences;
    std::array<engine::RaycastHit, 3> _sphereHits{};
};

}  // namespace fendrel
