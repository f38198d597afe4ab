/*
 * Binds two sliders and two switches to a settings record that belongs to the caller. Wire
 * attaches the handlers, and Initialize stores the record and services and then sets the controls
 * from it. From then on each handler writes its value into the record and calls the audio or
 * haptics service. Until a record is given the handlers return early, so a control moved before
 * that changes nothing.
 */
#include "game/Scripts/UI/SettingsUI/SettingsView.h"

#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"

namespace fendrel {

void SettingsView::Wire() {
    if (_wired) {
        return;
    }
    // Set even when a control is missing, so parts replaced after the first call get no handlers.
    _wired = true;
    if (engine::ui::Slider* slider = _parts.soundSlider.Get()) {
        _sound = slider->OnValueChanged().Subscribe([this](float value) { OnSoundChanged(value); });
    }
    if (engine::ui::Slider* slider = _parts.musicSlider.Get()) {
        _music = slider->OnValueChanged().Subscribe([this](float value) { OnMusicChanged(value); });
    }
    if (ToggleSwitch* toggle = _parts.vibrationToggle.Get()) {
        _vibration = toggle->OnValueChanged.Subscribe([this](bool value) { OnVibrationChanged(value); });
    }
    if (ToggleSwitch* toggle = _parts.inverseToggle.Get()) {
        _inverse = toggle->OnValueChanged.Subscribe([this](bool value) { OnInverseChanged(value); });
    }
}

void SettingsView::OnDestroy() {
    _sound.Unsubscribe();
    _music.Unsubscribe();
    _vibration.Unsubscribe();
    _inverse.Unsubscribe();
}

void SettingsView::Initialize(SettingsData* settingsData, IHapticsService& hapticsService,
                              AudioSettingsChanger& audioSettingsChanger) {
    Wire();
    // The record and services are stored before the controls are set, because a slider's change
    // handler uses them at once.
    _settingsData = settingsData;
    _hapticsService = &hapticsService;
    _audioSettingsChanger = &audioSettingsChanger;
    // Without a record the controls keep the state they had, and later changes to them are
    // ignored.
    if (_settingsData == nullptr) {
        return;
    }
    // Read before the first slider moves: its change writes its own value back.
    const float sfx = _settingsData->SFXValue;
    const float music = _settingsData->MusicValue;
    const bool vibration = _settingsData->IsVibrationOn;
    const bool inverse = _settingsData->IsInverseControlOn;
    if (engine::ui::Slider* slider = _parts.soundSlider.Get()) {
        slider->SetValue(sfx);
    }
    if (engine::ui::Slider* slider = _parts.musicSlider.Get()) {
        slider->SetValue(music);
    }
    if (ToggleSwitch* toggle = _parts.vibrationToggle.Get()) {
        // Set without raising the event, so opening the view does not ask for a haptic pulse.
        toggle->SetStateNoAnimation(vibration);
    }
    if (ToggleSwitch* toggle = _parts.inverseToggle.Get()) {
        toggle->SetStateNoAnimation(inverse);
    }
}

void SettingsView::OnSoundChanged(float value) {
    if (_settingsData == nullptr) {
        return;
    }
    // Written before the call below, which takes no value and has to find the new one in the
    // settings.
    _settingsData->SFXValue = value;
    _audioSettingsChanger->UpdateAudioVolumes();
}

void SettingsView::OnMusicChanged(float value) {
    if (_settingsData == nullptr) {
        return;
    }
    _settingsData->MusicValue = value;
    _audioSettingsChanger->UpdateAudioVolumes();
}

void SettingsView::OnVibrationChanged(bool value) {
    if (_settingsData == nullptr) {
        return;
    }
    _settingsData->IsVibrationOn = value;
    // The service plays it only when vibration is now on.
    _hapticsService->Haptic(HapticTypes::LightImpact);
}

void SettingsView::OnInverseChanged(bool value) {
    if (_settingsData == nullptr) {
        return;
    }
    _settingsData->IsInverseControlOn = value;
    // Asks for the same light pulse as the vibration switch, whichever way this one was turned.
    _hapticsService->Haptic(HapticTypes::LightImpact);
}

}  // namespace fendrel
