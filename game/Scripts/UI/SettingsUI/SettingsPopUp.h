/*
 * Declares a pop-up that joins a settings view, a list of close buttons and the services behind
 * them. The services are kept as plain pointers and not owned, so they must be set before Awake
 * and outlive the pop-up.
 */
#pragma once
// The settings pop-up of the home screen: the settings view, and close buttons that save the
// record before the pop-up goes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/SettingsUI/SettingsView.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

#include <vector>

namespace fendrel {

class SettingsPopUp final : public UIPopUp {
public:
    struct Parts {
        // Has to be filled before Awake, the one place that walks it; a button added later would
        // get no click handler.
        std::vector<engine::Ref<engine::ui::Button>> closeButtons;
        engine::Ref<SettingsView> settingsView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ISaveLoadService& saveLoadService, IHapticsService& hapticsService,
                   AudioSettingsChanger& audioSettingsChanger);

    // Also callable from code, with the same save as a click.
    void Close();

private:
    void Awake() override;
    // The click handlers capture this object, so their subscriptions go when it is destroyed.
    void OnDestroy() override { _closeClicks.clear(); }

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IHapticsService* _hapticsService = nullptr;
    AudioSettingsChanger* _audioSettingsChanger = nullptr;
    // One entry for each close button that was present in Awake.
    std::vector<engine::Subscription> _closeClicks;
};

}  // namespace fendrel
