#pragma once
// Pushes the saved sound switches and sliders into the mixer. It keeps no state of its own: a
// change to SettingsData takes effect at the next UpdateAudioVolumes.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "game/Scripts/Data/SettingsData.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

class AudioSettingsChanger final : public engine::Component {
public:
    static constexpr const char* MASTER_PITCH = "MasterPitch";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr const char* UI_VOLUME = "UIVolume";
    // The curve value at which a channel plays at its full volume.
    static constexpr float DEFAULT_MUSIC_PERCENTAGE = 0.9f;
    static constexpr float DEFAULT_SFX_PERCENTAGE = 0.9f;
    static constexpr float kSilenceDb = -80.0f;

    void Construct(ISaveLoadService& saveLoadService);

    void UpdateAudioVolumes();
    void UpdateMusicVolumes();
    void UpdateSfxVolumes();
    void ShutDownSfxVolume();
    void SetMasterPitch(float pitch);

    // Scene data. Without a mixer of its own it drives the engine's.
    void SetAudioMixer(engine::AudioMixer* mixer) { _audioMixer = mixer; }
    void SetVolumeCurve(engine::AnimationCurve curve) { _volumeCurve = std::move(curve); }
    void SetDefaultVolumes(float musicDb, float sfxDb, float uiDb) {
        _defaultMusicVolume = musicDb;
        _defaultSfxVolume = sfxDb;
        _defaultUIVolume = uiDb;
    }

private:
    void Awake() override;
    void Start() override;
    engine::Routine UpdateNextFrame();
    engine::AudioMixer& Mixer() const;

    engine::AudioMixer* _audioMixer = nullptr;
    engine::AnimationCurve _volumeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _defaultMusicVolume = 0.0f;
    float _defaultSfxVolume = 0.0f;
    float _defaultUIVolume = 0.0f;
    SettingsData* _settingsData = nullptr;
};

}  // namespace fendrel
