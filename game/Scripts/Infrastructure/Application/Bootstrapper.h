#pragma once
// The start of the run, in the "Boot" scene: it starts the publisher SDK's start-up gate when it
// is injected, and once the gate opens it initialises the main inventory and the audio players and
// loads the "Game" scene behind the loading screen. When that load is done the analytics service
// hears that the game became interactable.
//
// The gate may report more than once; the start runs only at the first report, so that two loads
// of the "Game" scene never overlap.
#include "engine/core/Component.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Audio/IMusicPlayer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/ProjectInitialization/ISystemsInitializer.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

namespace fendrel {

class Bootstrapper final : public engine::Component {
public:
    void Construct(ISystemsInitializer& systemsInitializer, IInventory& inventory,
                   IAssetManager& assetManager, IAnalyticsService& analyticsService,
                   ISceneLoader& sceneLoader, IMusicPlayer& musicPlayer, ISfxPlayer& sfxPlayer);

    bool HasStarted() const { return _started; }

private:
    void Start() override;
    void OnSystemsInitialized();
    void Load();

    ISystemsInitializer* _systemsInitializer = nullptr;
    IInventory* _inventory = nullptr;
    IAssetManager* _assetManager = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
    IMusicPlayer* _musicPlayer = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    bool _started = false;
};

}  // namespace fendrel
