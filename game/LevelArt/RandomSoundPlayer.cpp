#include "game/LevelArt/RandomSoundPlayer.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace fendrel {

void RandomSoundPlayer::OnEnable() {
    if (_soundList.empty() || !_audioSource) {
        engine::Log::Warning("Missing AudioSource or sound list is empty.");
        return;
    }
    PlayRandomSound();
}

void RandomSoundPlayer::OnDisable() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    StopAllRoutines();
}

int RandomSoundPlayer::GetRandomIndexExcludingLast() const {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(_soundList.size()); ++i) {
        if (i != _lastPlayedIndex) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        // A list of one clip: it plays again.
        return 0;
    }
    return candidates[static_cast<size_t>(
        engine::DefaultRandom().Range(0, static_cast<int>(candidates.size())))];
}

void RandomSoundPlayer::PlayRandomSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr || _soundList.empty()) {
        return;
    }
    const int index = GetRandomIndexExcludingLast();
    source->SetClip(engine::AudioClipRegistry::Get(_soundList[static_cast<size_t>(index)]));
    _lastPlayedIndex = index;
    source->Play();
    if (_playMultipleSounds) {
        StartRoutine(PlayNextSoundAfterCurrent());
    }
}

engine::Routine RandomSoundPlayer::PlayNextSoundAfterCurrent() {
    engine::Ref<engine::AudioSource> source = _audioSource;
    co_await engine::WaitWhile{[source] { return source && source->IsPlaying(); }};
    PlayRandomSound();
}

}  // namespace fendrel
