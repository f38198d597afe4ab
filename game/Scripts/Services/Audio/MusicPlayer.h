#pragma once
// Plays the music playlist in a loop, starting at a track chosen by the player's global level, and
// runs on in order across every scene load (it lives in the project context).
//
// Tracks are made by code and named by clip key; a long track is made in the background, and the
// playlist waits on it (in silence) rather than holding up the frame.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/IMusicPlayer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <string>
#include <vector>

namespace fendrel {

class MusicPlayer final : public engine::Component, public IMusicPlayer {
public:
    void Construct(ISaveLoadService& saveLoadService, AudioSettingsChanger& audioSettingsChanger);
    void Initialize() override {}

    int CurrentAudioClipIndex() const { return _currentAudioClipIndex; }
    // The index of the track playing now, or -1 before the first.
    int PlayingIndex() const { return _playingIndex; }

    // Scene data.
    void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }
    void SetAudioClips(std::vector<std::string> clipKeys) { _audioClips = std::move(clipKeys); }

private:
    void Start() override;
    void Update() override;
    void PlayNextClip();

    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<std::string> _audioClips;
    int _currentAudioClipIndex = 0;
    int _playingIndex = -1;
    ProgressData* _progressData = nullptr;
    engine::Ref<AudioSettingsChanger> _audioSettingsChanger;
    bool _started = false;
};

}  // namespace fendrel
