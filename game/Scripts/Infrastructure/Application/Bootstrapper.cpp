/*
 * Runs the start-up in a fixed order: Construct stores the services and starts the systems, Start
 * subscribes to their completion, and the first report initialises the inventory and audio and
 * then queues the game load. Construct must come before Start, which otherwise logs an error and
 * stops.
 */
#include "game/Scripts/Infrastructure/Application/Bootstrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include <memory>

namespace fendrel {

void Bootstrapper::Construct(ISystemsInitializer& systemsInitializer, IInventory& inventory,
                             IAssetManager& assetManager, IAnalyticsService& analyticsService,
                             ISceneLoader& sceneLoader, IMusicPlayer& musicPlayer, ISfxPlayer& sfxPlayer) {
    _systemsInitializer = &systemsInitializer;
    _inventory = &inventory;
    _assetManager = &assetManager;
    _analyticsService = &analyticsService;
    _sceneLoader = &sceneLoader;
    _musicPlayer = &musicPlayer;
    _sfxPlayer = &sfxPlayer;
    engine::Log::Info("Bootstrapper: starting the systems");
    _systemsInitializer->StartSystemsInitialization();
}

void Bootstrapper::Start() {
    if (_systemsInitializer == nullptr) {
        engine::Log::Error("Error. Bootstrapper starts before its services were injected");
        return;
    }
    // The gate keeps the callback for the run; the boot scene goes once the game scene loads.
    const engine::Ref<Bootstrapper> self(this);
    // The reported bool is ignored: the start goes on whatever its value. Through the Ref, a
    // report that comes after this component is gone does nothing.
    _systemsInitializer->GetNotifiedWhenSystemDidInitialized([self](bool) {
        if (Bootstrapper* bootstrapper = self.Get()) {
            bootstrapper->OnSystemsInitialized();
        }
    });
}

void Bootstrapper::OnSystemsInitialized() {
    if (_started) {
        return;
    }
    // Set before the work below, so a report that arrives during it is turned away too.
    _started = true;
    engine::Log::Info("Bootstrapper: the systems are ready");
    _inventory->Initialize();
    _musicPlayer->Initialize();
    _sfxPlayer->Initialize();
    Load();
}

void Bootstrapper::Load() {
    // The operation only joins the queue here; LoadQueued below sets it going.
    _assetManager->QueueLoadingOperation(std::make_shared<GameLoadingOperation>(*_sceneLoader));
    // The load replaces this scene before it completes: the callback holds services only.
    IAnalyticsService* analyticsService = _analyticsService;
    _assetManager->LoadQueued([analyticsService] { analyticsService->OnGameInteractable(); }).Forget();
}

}  // namespace fendrel
