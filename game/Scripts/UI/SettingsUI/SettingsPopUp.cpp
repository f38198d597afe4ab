/*
 * Gives the settings view its data in Awake and turns a click on a close button into a save
 * followed by a return to the UI manager. The services from Construct are needed by both steps, so
 * Construct comes first.
 */
#include "game/Scripts/UI/SettingsUI/SettingsPopUp.h"

#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void SettingsPopUp::Construct(IUIManager& uiManager, ISaveLoadService& saveLoadService,
                              IHapticsService& hapticsService, AudioSettingsChanger& audioSettingsChanger) {
    _uiManager = &uiManager;
    _saveLoadService = &saveLoadService;
    _hapticsService = &hapticsService;
    _audioSettingsChanger = &audioSettingsChanger;
}

void SettingsPopUp::Awake() {
    UIPopUp::Awake();
    if (SettingsView* view = _parts.settingsView.Get()) {
        // The view gets the address of the live record and edits it in place, so Close has no
        // values to collect before saving.
        view->Initialize(&_saveLoadService->PersistentData().SettingsData, *_hapticsService,
                         *_audioSettingsChanger);
    }
    for (const auto& button : _parts.closeButtons) {
        // Empty references in the list are skipped and get no subscription.
        if (button) {
            _closeClicks.push_back(button->OnClick().Subscribe([this] { Close(); }));
        }
    }
}

void SettingsPopUp::Close() {
    _saveLoadService->Save();
    _uiManager->ReturnPopUp(this, false);
}

}  // namespace fendrel
