/*
 * Loads an aircraft's template asynchronously, instantiates it and returns its Aircraft component,
 * keeping a list of the references it requested so they can be unloaded with the spawner.
 * Construct has to come before any spawn.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftSpawner.h"

#include "engine/di/Prefab.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"

#include <stdexcept>

namespace fendrel {

void AircraftSpawner::Construct(IAssetManager& assetManager, IAircraftInitializer& aircraftInitializer) {
    _assetManager = &assetManager;
    _aircraftInitializer = &aircraftInitializer;
}

// The id is taken by value so that the coroutine owns its copy; a reference could dangle once the
// load suspends.
engine::Task<Aircraft*> AircraftSpawner::SpawnAircraft(std::string id) {
    const AircraftSettings* settings = _aircraftInitializer->GetSettings(id);
    // A saved id can outlive its aircraft in the roster: fail the request instead of reading nothing.
    if (settings == nullptr) {
        throw std::runtime_error("Error. AircraftSettings is Null for id " + id);
    }
    const engine::AssetReference reference = settings->AssetReference();
    // Recorded before the load begins, so a spawner destroyed in mid-load already has the
    // reference in its list to unload.
    RememberLoaded(_loadedAssetReferences, reference);
    // After the await, this may no longer exist, so the reference is tested before anything else
    // is done with the result.
    const engine::Ref<AircraftSpawner> self(this);
    engine::Task<engine::Prefab*> load = _assetManager->LoadGameObjectAsset(reference);
    engine::Prefab* prefab = co_await load;
    // The scene may have gone while the template loaded; its spawner then makes nothing.
    if (!self) {
        throw engine::OperationCanceled();
    }
    engine::GameObject& copy = prefab->InstantiateWithoutInjection();
    Aircraft* aircraft = copy.GetComponent<Aircraft>();
    if (aircraft == nullptr) {
        // The copy already exists at this point and would be left in the scene if the error were
        // thrown without destroying it.
        engine::Destroy(copy);
        throw std::runtime_error("Error. The template of " + id + " has no Aircraft on its root");
    }
    co_return aircraft;
}

engine::Task<Aircraft*> AircraftSpawner::SpawnEquippedAircraft() {
    return SpawnAircraft(_aircraftInitializer->EquippedAircraftId());
}

void AircraftSpawner::UnloadAssets() {
    for (const engine::AssetReference& reference : _loadedAssetReferences) {
        _assetManager->UnloadAssetByReference(reference);
    }
    // Emptying the list keeps a second call, such as the one from OnDestroy, from unloading the
    // same references again.
    _loadedAssetReferences.clear();
}

void AircraftSpawner::OnDestroy() {
    UnloadAssets();
}

}  // namespace fendrel
