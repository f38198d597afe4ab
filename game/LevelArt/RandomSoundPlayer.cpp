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
    // The k-th of the clips other than the last one, picked without building their list: this
    // runs in steady play.
    const int size = static_cast<int>(_soundList.size());
    const bool lastInList = _lastPlayedIndex >= 0 && _lastPlayedIndex < size;
    const int candidates = lastInList ? size - 1 : size;
    if (candidates <= 0) {
        // A list of one clip: it plays again.
        return 0;
    }
    const int k = engine::DefaultRandom().Range(0, candidates);
    return lastInList && k >= _lastPlayedIndex ? k + 1 : k;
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
