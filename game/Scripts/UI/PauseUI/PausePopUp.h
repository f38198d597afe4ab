#pragma once
// The pause pop-up: the settings view, RESUME and the close button (both save and close), and EXIT,
// which reloads the game scene without saving, so the level in flight is not counted.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/SettingsUI/SettingsView.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

namespace fendrel {

class PausePopUp final : public UIPopUp {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> returnButton{};
        engine::Ref<engine::ui::Button> exitButton{};
        engine::Ref<engine::ui::Button> closeButton{};
        engine::Ref<SettingsView> settingsView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The scene loader makes the game scene's loading operation.
    void Construct(IUIManager& uiManager, ISaveLoadService& saveLoadService, IHapticsService& hapticsService,
                   AudioSettingsChanger& audioSettingsChanger, IAssetManager& assetManager,
                   ISceneLoader& sceneLoader);

    void Close();
    void Exit();

private:
    void Awake() override;
    void OnDestroy() override;

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IHapticsService* _hapticsService = nullptr;
    AudioSettingsChanger* _audioSettingsChanger = nullptr;
    IAssetManager* _assetManager = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
    engine::Subscription _return;
    engine::Subscription _exit;
    engine::Subscription _close;
    bool _exiting = false;
};

}  // namespace fendrel
