/*
 * Flips one flag of the settings record on each tap and shows the icon that matches it. Construct
 * hands over the services, then Awake draws the first icon and hooks the click. Construct has to
 * come first: without it Awake draws the off icon, and nothing redraws it before a tap.
 */
#include "game/Scripts/UI/Buttons/SettingButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fendrel {

void SettingButtonBase::ShowIcon(bool on) {
    if (_iconImage) {
        _iconImage->SetSprite(on ? _onIcon : _offIcon);
    }
    if (_offMark) {
        _offMark->SetActive(!on);
    }
}

void SettingButtonBase::AddClickHandler() {
    if (_button) {
        // The subscription goes with the component (OnDestroy), so `this` cannot outlive it.
        _click = _button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void HapticsButton::Construct(ISaveLoadService& saveLoadService, IHapticsService& hapticsService) {
    _saveLoadService = &saveLoadService;
    _hapticsService = &hapticsService;
}

bool HapticsButton::IsOn() const {
    return _saveLoadService != nullptr && _saveLoadService->PersistentData().SettingsData.IsVibrationOn;
}

void HapticsButton::Awake() {
    AddClickHandler();
    ShowIcon(IsOn());
}

void HapticsButton::OnClick() {
    if (_saveLoadService == nullptr) {
        engine::Log::Error("Error. HapticsButton '{}' is used before its services were injected",
                           GetGameObject().Name());
        return;
    }
    // A reference into the record, so the flip changes the stored setting itself.
    bool& on = _saveLoadService->PersistentData().SettingsData.IsVibrationOn;
    on = !on;
    ShowIcon(on);
    // The service plays it only when vibration is now on.
    _hapticsService->Haptic(HapticTypes::LightImpact);
}

void AudioSettingButton::Construct(ISaveLoadService& saveLoadService,
                                   AudioSettingsChanger& audioSettingsChanger) {
    // Keeps the address of the record, so the persistent data has to stay in place while the
    // button is used; HapticsButton asks the service anew each time.
    _settingsData = &saveLoadService.PersistentData().SettingsData;
    _audioSettingsChanger = &audioSettingsChanger;
}

void AudioSettingButton::Awake() {
    ShowIcon(_settingsData != nullptr && Flag(*_settingsData));
    AddClickHandler();
}

void AudioSettingButton::OnClick() {
    if (_settingsData == nullptr) {
        engine::Log::Error("Error. '{}' is used before its services were injected", GetGameObject().Name());
        return;
    }
    bool& on = Flag(*_settingsData);
    on = !on;
    // The call carries no value, so the flag has to be flipped before it.
    if (_audioSettingsChanger) {
        _audioSettingsChanger->UpdateAudioVolumes();
    }
    ShowIcon(on);
}

}  // namespace fendrel
