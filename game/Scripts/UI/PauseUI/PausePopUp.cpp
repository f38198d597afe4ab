/*
 * Gives the pause pop-up its two ways out. Close saves and then returns the pop-up to the UI
 * manager, while Exit returns it first and then queues and starts a load of the game scene.
 * Construct only stores addresses, so it must run before Awake, which already dereferences the
 * services.
 */
#include "game/Scripts/UI/PauseUI/PausePopUp.h"

#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

#include <memory>

namespace fendrel {

void PausePopUp::Construct(IUIManager& uiManager, ISaveLoadService& saveLoadService,
                           IHapticsService& hapticsService, AudioSettingsChanger& audioSettingsChanger,
                           IAssetManager& assetManager, ISceneLoader& sceneLoader) {
    _uiManager = &uiManager;
    _saveLoadService = &saveLoadService;
    _hapticsService = &hapticsService;
    _audioSettingsChanger = &audioSettingsChanger;
    _assetManager = &assetManager;
    _sceneLoader = &sceneLoader;
}

// The settings view gets a pointer into the save service's own data rather than a copy, which is
// why Close has nothing to gather before it saves.
void PausePopUp::Awake() {
    UIPopUp::Awake();
    if (SettingsView* view = _parts.settingsView.Get()) {
        view->Initialize(&_saveLoadService->PersistentData().SettingsData, *_hapticsService,
                         *_audioSettingsChanger);
    }
    if (engine::ui::Button* button = _parts.returnButton.Get()) {
        _return = button->OnClick().Subscribe([this] { Close(); });
    }
    if (engine::ui::Button* button = _parts.closeButton.Get()) {
        _close = button->OnClick().Subscribe([this] { Close(); });
    }
    if (engine::ui::Button* button = _parts.exitButton.Get()) {
        _exit = button->OnClick().Subscribe([this] { Exit(); });
    }
}

void PausePopUp::OnDestroy() {
    // The click handlers capture a raw this, so they must not stay subscribed once the pop-up is
    // gone.
    _return.Unsubscribe();
    _exit.Unsubscribe();
    _close.Unsubscribe();
}

void PausePopUp::Close() {
    _saveLoadService->Save();
    _uiManager->ReturnPopUp(this, false);
}

void PausePopUp::Exit() {
    if (_exiting) {
        return;
    }
    // Not set back, so a second press while the pop-up is still up cannot queue the scene load
    // twice.
    _exiting = true;
    // Taken before the return, which may end this pop-up; the queue outlives the scene.
    IAssetManager* assetManager = _assetManager;
    ISceneLoader* sceneLoader = _sceneLoader;
    _uiManager->ReturnPopUp(this, false);
    // The operation has to be in the queue before the load starts; Forget lets the load run on
    // with nobody awaiting it.
    assetManager->QueueLoadingOperation(std::make_shared<GameLoadingOperation>(*sceneLoader));
    assetManager->LoadQueued([] {}).Forget();
}

}  // namespace fendrel
