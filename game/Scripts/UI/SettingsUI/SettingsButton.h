#pragma once
// Opens the settings pop-up of the catalogue.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

class SettingsButton final : public engine::Component {
public:
    // Scene data.
    void SetParts(engine::ui::Button* button, engine::AssetReference settingReference) {
        _button = button;
        _settingReference = std::move(settingReference);
    }
    engine::ui::Button* GetButton() const { return _button.Get(); }

    void Construct(IUIManager& uiManager) { _uiManager = &uiManager; }

private:
    void Start() override;
    void OnDestroy() override { _click.Unsubscribe(); }
    void Clicked();

    engine::Ref<engine::ui::Button> _button;
    engine::AssetReference _settingReference;
    IUIManager* _uiManager = nullptr;
    engine::Subscription _click;
};

// The vibration switch of the home screen's top bar. It shows the setting as it stands, including
// a change made by the settings pop-up while it was on screen.

class VibrationButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::GameObject> onState{};
        engine::Ref<engine::GameObject> offState{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(ISaveLoadService& saveLoadService, IHapticsService& hapticsService, ISfxPlayer* sfxPlayer);

    void Clicked();

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { _click.Unsubscribe(); }
    void ShowState(bool on);

    Parts _parts;
    ISaveLoadService* _saveLoadService = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::Subscription _click;
    bool _shownOn = false;
};

}  // namespace fendrel
