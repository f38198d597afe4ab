/*
 * Turns play requests into voices of the AudioSystem and keeps the handles: one for the main sound
 * and a list for the one-shots. Setters clean the incoming value, store it and ask the system to
 * rebuild the mix of this source's voices. The system then reads the settings back through the
 * getters and DistanceGain. Handles can outlive their sounds, so the playing queries also clear
 * the finished ones.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN has to be caught before the range limits: std::clamp and std::max compare, comparisons with
// NaN are false, and it could pass through into the mix.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

AudioSource::AudioSource() : _customRolloff(AnimationCurve::Linear(0.f, 1.f, 500.f, 0.f)) {}

// TryCurrent comes first because Stop reaches the system through Engine::Current.
AudioSource::~AudioSource() {
    // Normally OnDisable has stopped everything; a source torn down with its engine may not have.
    if (Engine::TryCurrent() != nullptr && (_main.Valid() || !_oneShots.empty())) {
        Stop();
    }
}

AudioSystem* AudioSource::System() const {
    return Engine::Current().TryService<AudioSystem>();
}

// A valid handle may belong to a sound that has already ended; the system then finds no voice of
// this owner and changes nothing.
void AudioSource::Refresh() {
    if (_main.Valid() || !_oneShots.empty()) {
        if (AudioSystem* system = System()) {
            system->Refresh(*this);
        }
    }
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _group = group;
    Refresh();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(Finite(volume, 1.f), 0.f, 1.f);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(Finite(pitch, 1.f), 0.f, 3.f);
    Refresh();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // Looping is not part of VoiceMix, so Refresh would not carry it. One-shots are started
    // without a loop and keep that.
    if (AudioSystem* system = System()) {
        system->SetLoop(_main, loop);
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Refresh();
}

void AudioSource::SetPanStereo(float pan) {
    _panStereo = std::clamp(Finite(pan, 0.f), -1.f, 1.f);
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(Finite(blend, 0.f), 0.f, 1.f);
    Refresh();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    _rolloffMode = mode;
    Refresh();
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = std::max(Finite(distance, 1.f), 0.f);
    Refresh();
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(Finite(distance, 500.f), 0.f);
    Refresh();
}

void AudioSource::SetCustomRolloffCurve(AnimationCurve curve) {
    _customRolloff = std::move(curve);
    Refresh();
}

float AudioSource::DistanceGain(float distance) const {
    const float minimum = _minDistance;
    const float maximum = std::max(_maxDistance, minimum);
    switch (_rolloffMode) {
        case AudioRolloffMode::Logarithmic: {
            if (distance <= minimum || minimum <= 0.f) {
                // With a zero minimum the ratio would be 0 at any distance, so full gain is left
                // for distance 0 alone.
                return minimum <= 0.f && distance > 0.f ? 0.f : 1.f;
            }
            return minimum / std::min(distance, maximum);
        }
        case AudioRolloffMode::Linear: {
            if (distance <= minimum) {
                return 1.f;
            }
            if (distance >= maximum) {
                return 0.f;
            }
            return (maximum - distance) / (maximum - minimum);
        }
        case AudioRolloffMode::Custom:
            return std::clamp(_customRolloff.Evaluate(distance), 0.f, 1.f);
    }
    return 1.f;
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning("AudioSource on '{}' is disabled or inactive: nothing played", Name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) {
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    // A second Play restarts the main sound and leaves the one-shots running. The start time is
    // used up here, even without a clip, so the following Play begins at 0.
    system.Stop(_main);
    _paused = false;
    const float start = _startTime;
    _startTime = 0.f;
    if (!_clip) {
        return;
    }
    _main = system.Play(*this, _clip, _loop, false, 1.f, start);
}

void AudioSource::Stop() {
    _paused = false;
    _startTime = 0.f;
    AudioSystem* system = System();
    // Without a system there is no voice to stop, so the handles are just dropped.
    if (system == nullptr) {
        _main = {};
        _oneShots.clear();
        return;
    }
    system->Stop(_main);
    for (AudioVoice& voice : _oneShots) {
        system->Stop(voice);
    }
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (AudioSystem* system = System(); system != nullptr && _main.Valid()) {
        system->SetPaused(_main, true);
        _paused = true;
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System(); system != nullptr && _paused) {
        system->SetPaused(_main, false);
    }
    _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '{}': PlayOneShot without a clip", Name());
        return;
    }
    if (!CanPlay()) {
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    // Finished one-shots give their slot back here, so the list stays as long as what still plays.
    std::erase_if(_oneShots, [&system](AudioVoice& v) { return !system.IsPlaying(v); });
    // The scale has no upper limit here: 2 doubles the gain. An invalid handle, as when the voices
    // are all busy, is not stored.
    const AudioVoice voice =
        system.Play(*this, std::move(clip), false, true, std::max(Finite(volumeScale, 1.f), 0.f), 0.f);
    if (voice.Valid()) {
        _oneShots.push_back(voice);
    }
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = System();
    if (system == nullptr) {
        return false;
    }
    // The backend counts a paused voice as playing, hence the separate _paused flag.
    bool playing = system->IsPlaying(_main) && !_paused;
    for (AudioVoice& voice : _oneShots) {
        // The query stands before || so that it runs for each one-shot: it resets the handles of
        // finished ones, which the erase below then removes.
        playing = system->IsPlaying(voice) || playing;
    }
    std::erase_if(_oneShots, [](const AudioVoice& v) { return !v.Valid(); });
    return playing;
}

float AudioSource::Time() const {
    AudioSystem* system = System();
    if (system == nullptr || !_main.Valid()) {
        return _startTime;
    }
    return system->Position(_main);
}

// A playing or paused main sound is moved at once; otherwise the time waits in _startTime for the
// next Play.
void AudioSource::SetTime(float seconds) {
    seconds = std::max(Finite(seconds, 0.f), 0.f);
    AudioSystem* system = System();
    if (system != nullptr && system->IsPlaying(_main)) {
        system->Seek(_main, seconds);
        return;
    }
    _startTime = seconds;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
