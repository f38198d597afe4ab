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
    // The other clips are made in the background now, not when the first one ends: a clip made
    // on first use holds up that frame for milliseconds.
    for (const std::string& key : _soundList) {
        engine::AudioClipRegistry::Prepare(key);
    }
}

void RandomSoundPlayer::OnDisable() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    StopAllRoutines();
}

int RandomSoundPlayer::GetRandomIndexExcludingLast() const {
    // Draws among the clips but the last one without listing them: this runs every time a clip
    // ends, in flight.
    const int count = static_cast<int>(_soundList.size());
    const bool lastInList = _lastPlayedIndex >= 0 && _lastPlayedIndex < count;
    const int candidates = count - (lastInList ? 1 : 0);
    if (candidates <= 0) {
        // A list of one clip: it plays again.
        return 0;
    }
    int index = engine::DefaultRandom().Range(0, candidates);
    if (lastInList && index >= _lastPlayedIndex) {
        ++index;
    }
    return index;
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
