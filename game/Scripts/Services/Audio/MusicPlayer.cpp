/*
 * Start picks the first index and sets _started; from then on Update polls the source and calls
 * PlayNextClip whenever it is silent. PlayNextClip moves the index only once a track has been
 * handed to the source, so a track that is not ready is tried again under the same index.
 */
#include "game/Scripts/Services/Audio/MusicPlayer.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/GameObject.h"

namespace fendrel {

void MusicPlayer::Construct(ISaveLoadService& saveLoadService, AudioSettingsChanger& audioSettingsChanger) {
    _progressData = &saveLoadService.PersistentData().ProgressData;
    _audioSettingsChanger = &audioSettingsChanger;
}

void MusicPlayer::Start() {
    if (_audioClips.empty()) {
        // No music for the whole run.
        GetGameObject().SetActive(false);
        return;
    }
    // The saved levels are applied before the first track is heard.
    if (AudioSettingsChanger* changer = _audioSettingsChanger.Get()) {
        changer->UpdateAudioVolumes();
    }
    const int count = static_cast<int>(_audioClips.size());
    const int globalLevel = _progressData != nullptr ? _progressData->GlobalLevel : 1;
    // Level 1 gives index 0. With 3 tracks, level 5 gives 4 % 3 = 1; level 0 gives -1, which the
    // added count turns into 2 instead of a negative index.
    _currentAudioClipIndex = ((globalLevel - 1) % count + count) % count;
    _started = true;
    PlayNextClip();
}

void MusicPlayer::Update() {
    engine::AudioSource* source = _audioSource.Get();
    if (_started && source != nullptr && !source->IsPlaying()) {
        PlayNextClip();
    }
}

void MusicPlayer::PlayNextClip() {
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    const std::string& key = _audioClips[static_cast<size_t>(_currentAudioClipIndex)];
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClipRegistry::TryGet(key);
    if (clip == nullptr && engine::AudioClipRegistry::Has(key)) {
        return;  // still being made: asked again next frame
    }
    source->SetClip(std::move(clip));
    source->Play();
    // From here _playingIndex names the current track and _currentAudioClipIndex the next one,
    // wrapping from the last to 0.
    _playingIndex = _currentAudioClipIndex;
    _currentAudioClipIndex = (_currentAudioClipIndex + 1) % static_cast<int>(_audioClips.size());
    // The next track is made while this one plays.
    engine::AudioClipRegistry::Prepare(_audioClips[static_cast<size_t>(_currentAudioClipIndex)]);
}

}  // namespace fendrel
