#pragma once
// Loads an aircraft's template through the asset manager by its settings' reference and makes a
// plain copy (no parent, no injection). Every reference it loaded is released when it is destroyed.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"

#include <vector>
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"

namespace fendrel {

class IAircraftInitializer;
class IAssetManager;

class AircraftSpawner final : public engine::Component, public IAircraftSpawner, public IAssetMemoryManager {
public:
    void Construct(IAssetManager& assetManager, IAircraftInitializer& aircraftInitializer);

    engine::Task<Aircraft*> SpawnAircraft(std::string id) override;
    engine::Task<Aircraft*> SpawnEquippedAircraft() override;
    void UnloadAssets() override;

    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    void OnDestroy() override;

    IAssetManager* _assetManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    std::vector<engine::AssetReference> _loadedAssetReferences;
};

}  // namespace fendrel
