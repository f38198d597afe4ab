#pragma once
// Plays a random clip of its list, never the same one twice in a row, and with _playMultipleSounds
// one after another for as long as it is enabled. Placed in scenes by hand (the ambient bed).
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fendrel {

class RandomSoundPlayer final : public engine::Component {
public:
    void PlayRandomSound();
    int GetRandomIndexExcludingLast() const;
    int LastPlayedIndex() const { return _lastPlayedIndex; }

    // Scene data: the clips by clip key.
    void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }
    void SetSoundList(std::vector<std::string> clipKeys) { _soundList = std::move(clipKeys); }
    void SetPlayMultipleSounds(bool playMultiple) { _playMultipleSounds = playMultiple; }

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine PlayNextSoundAfterCurrent();

    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<std::string> _soundList;
    bool _playMultipleSounds = false;
    int _lastPlayedIndex = -1;
};

}  // namespace fendrel
