#pragma once
// One pooled sound emitter: configured from an SfxSettings, it plays and goes back to the pool when
// a one-time sound ends, or when it is stopped. Each lending gets a new play serial, so that a
// holder of an old lending can tell that the emitter has since gone back or been lent again.
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <cstdint>

namespace fendrel {

class SfxPlayer;
class SfxSettings;

class SfxBase final : public engine::Component, public IPoolable {
public:
    void Initialize(const SfxSettings& settings, SfxPlayer* sfxPlayer);
    void Play();
    void PlayOneShot(engine::AudioSource& audioSource);
    void Stop();

    uint64_t PlaySerial() const { return _playSerial; }
    engine::AudioSource* AudioSource() const { return _audioSource.Get(); }

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    // Template data.
    void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }

private:
    friend class SfxPlayer;
    void StopWait();
    void GiveBack();
    engine::Routine WaitForSfxEnd();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::RoutineHandle _playCoroutine;
    engine::Ref<SfxPlayer> _sfxPlayer;
    engine::Ref<engine::Component> _originalPrefab;
    uint64_t _playSerial = 0;
};

}  // namespace fendrel
