/*
 * Holds two independent buttons: one asks the UI manager for a pop-up by its asset reference, the
 * other flips the vibration flag in the persistent settings and shows the matching state object.
 * The flag in the record is what counts; _shownOn only remembers what was last drawn, so Update
 * can compare the two each frame.
 */
#include "game/Scripts/UI/SettingsUI/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void SettingsButton::Start() {
    if (engine::ui::Button* button = _button.Get()) {
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
}

void SettingsButton::Clicked() {
    _uiManager->ShowPopUpWithReference(_settingReference, nullptr);
}

void VibrationButton::Construct(ISaveLoadService& saveLoadService, IHapticsService& hapticsService,
                                ISfxPlayer*) {
    _saveLoadService = &saveLoadService;
    _hapticsService = &hapticsService;
}

void VibrationButton::Awake() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
    // Drawn without a comparison: _shownOn starts false, so Update would never see a setting that
    // is already off as a change.
    ShowState(_saveLoadService->PersistentData().SettingsData.IsVibrationOn);
}

void VibrationButton::Update() {
    // The settings pop-up changes the same record; follow it without a subscription to the pop-up.
    const bool on = _saveLoadService->PersistentData().SettingsData.IsVibrationOn;
    if (on != _shownOn) {
        ShowState(on);
    }
}

void VibrationButton::Clicked() {
    // Taken by reference, so the flip lands in the record itself. Nothing is saved to file here.
    SettingsData& settings = _saveLoadService->PersistentData().SettingsData;
    settings.IsVibrationOn = !settings.IsVibrationOn;
    ShowState(settings.IsVibrationOn);
    // Requested after the flip, so the new setting is already in the record when the service is
    // called.
    _hapticsService->Haptic(HapticTypes::LightImpact);
}

void VibrationButton::ShowState(bool on) {
    _shownOn = on;
    if (engine::GameObject* state = _parts.onState.Get()) {
        state->SetActive(on);
    }
    if (engine::GameObject* state = _parts.offState.Get()) {
        state->SetActive(!on);
    }
}

}  // namespace fendrel
