/*
 * Turns the saved switches and sliders into decibel levels on the mixer's channels. Construct
 * supplies the settings; Awake pushes them once, and Start schedules a second push one frame
 * later. A channel that is switched off gets silence, otherwise its slider value passes through
 * the volume curve and is mapped to the channel's range.
 */
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"

#include "engine/audio/AudioSystem.h"
#include "game/Scripts/Utilities/CustomExtensions.h"

namespace fendrel {

void AudioSettingsChanger::Construct(ISaveLoadService& saveLoadService) {
    // Keeps the address, so later edits are seen without a new Construct; the save data must stay
    // in place while this component is in use.
    _settingsData = &saveLoadService.PersistentData().SettingsData;
}

engine::AudioMixer& AudioSettingsChanger::Mixer() const {
    return _audioMixer != nullptr ? *_audioMixer : engine::AudioSystem::Get().Mixer();
}

void AudioSettingsChanger::Awake() {
    UpdateAudioVolumes();
}

void AudioSettingsChanger::Start() {
    StartRoutine(UpdateNextFrame());
}

engine::Routine AudioSettingsChanger::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateAudioVolumes();
}

void AudioSettingsChanger::UpdateAudioVolumes() {
    // Comes before the null check, so every full update undoes an earlier SetMasterPitch, even
    // without settings.
    Mixer().SetFloat(MASTER_PITCH, 1.0f);
    if (_settingsData == nullptr) {
        return;
    }
    if (!_settingsData->IsMusicOn) {
        Mixer().SetFloat(MUSIC_VOLUME, kSilenceDb);
    } else {
        UpdateMusicVolumes();
    }
    if (!_settingsData->IsSFXOn) {
        Mixer().SetFloat(SFX_VOLUME, kSilenceDb);
        Mixer().SetFloat(UI_VOLUME, kSilenceDb);
    } else {
        UpdateSfxVolumes();
    }
}

void AudioSettingsChanger::UpdateMusicVolumes() {
    if (_settingsData == nullptr) {
        return;
    }
    const float x = _volumeCurve.Evaluate(_settingsData->MusicValue);
    // Curve value 0 maps to -80 dB and 0.9 to _defaultMusicVolume; with the default linear curve
    // that is a slider at 0.9.
    Mixer().SetFloat(MUSIC_VOLUME, CustomExtensions::Remap(x, 0.0f, DEFAULT_MUSIC_PERCENTAGE, kSilenceDb,
                                                           _defaultMusicVolume));
}

void AudioSettingsChanger::UpdateSfxVolumes() {
    if (_settingsData == nullptr) {
        return;
    }
    const float x = _volumeCurve.Evaluate(_settingsData->SFXValue);
    Mixer().SetFloat(SFX_VOLUME,
                     CustomExtensions::Remap(x, 0.0f, DEFAULT_SFX_PERCENTAGE, kSilenceDb, _defaultSfxVolume));
    Mixer().SetFloat(UI_VOLUME,
                     CustomExtensions::Remap(x, 0.0f, DEFAULT_SFX_PERCENTAGE, kSilenceDb, _defaultUIVolume));
}

// Leaves UI_VOLUME alone, and lasts only until the next sfx update sets the channel again.
void AudioSettingsChanger::ShutDownSfxVolume() {
    Mixer().SetFloat(SFX_VOLUME, kSilenceDb);
}

void AudioSettingsChanger::SetMasterPitch(float pitch) {
    Mixer().SetFloat(MASTER_PITCH, pitch);
}

}  // namespace fendrel
