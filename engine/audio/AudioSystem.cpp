/*
 * Hands out voices from a fixed pool, where a voice's index is also its index in the backend, and
 * keeps their mix in step with the game. Play fills a free slot and returns an index with a
 * generation; later calls act only while that pair still matches. MixOf derives gain, pitch and
 * direction from source, listener and mixer, both on demand and once per Render phase. Voices are
 * released when stopped, when found finished, when their source is gone or when the device is
 * replaced.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine), _voices(IAudioBackend::kVoices) {
    _mixer.SetChangeListener([this] { RefreshAll(); });
    _engine.RegisterSystem(EnginePhase::Render, this);
}

// The phase and mixer callbacks are cut off first, then Replace releases the voices while the
// backend still exists to stop them.
AudioSystem::~AudioSystem() {
    _engine.UnregisterSystem(this);
    _mixer.SetChangeListener({});
    Replace(nullptr);
}

// OpenDevice installs the silent backend when it fails, so there is something to dereference
// afterwards either way.
IAudioBackend& AudioSystem::Backend() {
    if (!_backend) {
        OpenDevice();
    }
    return *_backend;
}

// Voices are released on the old backend before it is destroyed, which also makes their handles
// stale. The whole-output pause belongs to the system, so it is passed on to the new device.
void AudioSystem::Replace(std::unique_ptr<IAudioBackend> backend) {
    if (_backend) {
        for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
            if (_voices[i].inUse) {
                Release(i);
            }
        }
    }
    _backend = std::move(backend);
    if (_backend && _paused) {
        _backend->PauseDevice(true);
    }
}

bool AudioSystem::OpenDevice(const std::string& deviceName) {
    std::string error;
    std::unique_ptr<IAudioBackend> backend;
    // OpenAL's null driver (the headless set-up) mixes in real time into nothing: sounds would end
    // by the wall clock while game time runs ahead. The silent backend keeps them on game time.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers != nullptr && std::string_view(drivers) == "null") {
        error = "ALSOFT_DRIVERS=null";
    } else {
        backend = MakeOpenAlBackend(deviceName, error);
    }
    if (!backend) {
        Log::Info("Audio: no output device, running silent ({})", error);
        Replace(MakeSilentBackend());
        return false;
    }
    Log::Info("Audio: playing through {}", backend->Name());
    Replace(std::move(backend));
    return true;
}

bool AudioSystem::OpenLoopback(int frequency) {
    std::string error;
    std::unique_ptr<IAudioBackend> backend = MakeOpenAlLoopbackBackend(frequency, error);
    if (!backend) {
        Log::Error("Audio: {}", error);
        return false;
    }
    Replace(std::move(backend));
    return true;
}

void AudioSystem::OpenSilent() {
    Log::Info("Audio: running silent");
    Replace(MakeSilentBackend());
}

bool AudioSystem::IsSilent() {
    return Backend().IsSilent();
}
std::string AudioSystem::BackendName() {
    return Backend().Name();
}

// Goes to _backend directly rather than through Backend(), so rendering does not open a device as
// a side effect.
bool AudioSystem::RenderLoopback(float* out, int frames) {
    return _backend && _backend->Render(out, frames);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    // The flag is kept even with no device open; Replace applies it once there is one.
    _paused = paused;
    if (_backend) {
        _backend->PauseDevice(paused);
    }
}

int AudioSystem::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.inUse; }));
}

// Play and Release both raise the generation. A fresh slot 3 is handed out as {3, 1}, goes to 2 on
// release and to 3 on the next Play, so the old handle no longer matches. A match also implies a
// backend, since Play sets inUse after opening one and Replace releases the voices first; the
// callers below use _backend without a check on that ground.
bool AudioSystem::Current(const AudioVoice& voice) const {
    return voice.index >= 0 && voice.index < static_cast<int>(_voices.size()) && _voices[voice.index].inUse &&
           _voices[voice.index].generation == voice.generation;
}

void AudioSystem::Release(int index) {
    Voice& v = _voices[index];
    if (_backend) {
        _backend->Stop(index);
    }
    v.inUse = false;
    v.owner = nullptr;
    v.clip.reset();
    ++v.generation;
}

AudioVoice AudioSystem::Play(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool loop,
                             bool oneShot, float volumeScale, float offsetSeconds) {
    if (!clip || clip->Samples() == 0) {
        return {};
    }
    IAudioBackend& backend = Backend();
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.inUse; });
    // A full pool drops the new sound; no running voice is taken over for it.
    if (free == _voices.end()) {
        Log::Warning("Audio: all {} voices are busy; '{}' is not played", _voices.size(), clip->Name());
        return {};
    }
    const int index = static_cast<int>(free - _voices.begin());
    Voice& v = *free;
    v.inUse = true;
    ++v.generation;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.owner = Ref<AudioSource>(owner);
    v.clip = clip;
    // MixOf reads the owner and the volume scale, so both are set before it. Start receives the
    // result, so the sound begins with its proper gain and direction.
    v.mix = MixOf(v);
    backend.Start(index, clip, loop, offsetSeconds, v.mix);
    return {index, v.generation};
}

void AudioSystem::Stop(AudioVoice& voice) {
    if (Current(voice)) {
        Release(voice.index);
    }
    voice = {};
}

// A sound that has ended gives its slot back right here, without waiting for the next Render
// phase, and the caller's handle is reset.
bool AudioSystem::IsPlaying(AudioVoice& voice) {
    if (!Current(voice)) {
        voice = {};
        return false;
    }
    if (_backend->IsPlaying(voice.index)) {
        return true;
    }
    Release(voice.index);
    voice = {};
    return false;
}

float AudioSystem::Position(AudioVoice voice) {
    return Current(voice) ? _backend->Position(voice.index) : 0.f;
}

void AudioSystem::Seek(AudioVoice voice, float seconds) {
    if (Current(voice)) {
        _backend->Seek(voice.index, seconds);
    }
}

void AudioSystem::SetPaused(AudioVoice voice, bool paused) {
    if (Current(voice)) {
        _backend->SetPaused(voice.index, paused);
    }
}

void AudioSystem::SetLoop(AudioVoice voice, bool loop) {
    if (Current(voice)) {
        _backend->SetLoop(voice.index, loop);
    }
}

void AudioSystem::SetListener(AudioListener* listener) {
    // Removing first avoids a duplicate and moves the listener to the end of the list, where MixOf
    // looks first. References to destroyed listeners are dropped along the way.
    RemoveListener(listener);
    _listeners.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(),
                       [listener](const Ref<AudioListener>& l) { return !l || l.Get() == listener; }),
        _listeners.end());
}

VoiceMix AudioSystem::MixOf(const Voice& voice) const {
    VoiceMix mix;
    const AudioSource* source = voice.owner.Get();
    if (source == nullptr) {
        mix.gain = 0.f;
        return mix;
    }
    const AudioMixerGroup* group = source->OutputAudioMixerGroup();
    mix.pitch = _mixer.Pitch(group) * source->Pitch();

    Vector3 listenerPosition;
    Quaternion listenerRotation = Quaternion::Identity();
    for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it) {
        if (const AudioListener* listener = it->Get()) {
            listenerPosition = listener->GetTransform().Position();
            listenerRotation = listener->GetTransform().Rotation();
            break;
        }
    }
    // Brings the offset into the listener's frame: for a listener facing world +x, a source 5
    // units along +x becomes (0, 0, 5), straight ahead.
    const Vector3 relative =
        Quaternion::Inverse(listenerRotation) * (source->GetTransform().Position() - listenerPosition);
    const float distance = relative.Magnitude();
    const float blend = source->SpatialBlend();
    const float positional = source->DistanceGain(distance);
    // With mixer gain and scale 1, Volume 0.5, blend 0.5 and a distance gain of 0.2, this is 0.5 ×
    // (0.5 + 0.1) = 0.3.
    mix.gain = source->Mute() ? 0.f
                              : _mixer.Gain(group) * source->Volume() * voice.volumeScale *
                                    ((1.f - blend) + blend * positional);

    // Where the sound comes from: the stereo pan for the flat part, the source for the positional.
    const float panAngle = source->PanStereo() * 1.57079633f;
    // Pan -1..1 becomes an angle of -90..90 degrees: 0 points ahead, 0.5 gives about (0.71, 0,
    // 0.71), 1 points right.
    const Vector3 flat{std::sin(panAngle), 0.f, std::cos(panAngle)};
    const Vector3 toward = distance > 1e-4f ? relative / distance : Vector3::Forward();
    Vector3 direction = (flat * (1.f - blend) + toward * blend).Normalized();
    // The two parts can cancel out: blend 0.5, pan 0 and a source straight behind add up to zero.
    // Forward stands in then.
    if (direction.SqrMagnitude() == 0.f) {
        direction = Vector3::Forward();
    }
    // The engine's space is left-handed with +z ahead; OpenAL's is right-handed with -z ahead.
    mix.direction[0] = direction.x;
    mix.direction[1] = direction.y;
    mix.direction[2] = -direction.z;
    return mix;
}

void AudioSystem::Refresh(const AudioSource& owner) {
    if (!_backend) {
        return;
    }
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Voice& v = _voices[i];
        if (v.inUse && v.owner.Get() == &owner) {
            v.mix = MixOf(v);
            _backend->Apply(i, v.mix);
        }
    }
}

void AudioSystem::RefreshAll() {
    if (!_backend) {
        return;
    }
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Voice& v = _voices[i];
        if (v.inUse) {
            v.mix = MixOf(v);
            _backend->Apply(i, v.mix);
        }
    }
}

void AudioSystem::OnPhase(EnginePhase phase) {
    if (phase != EnginePhase::Render || !_backend) {
        return;
    }
    // The backend's clock moves first, so a sound that ends in this step is released in the same
    // frame.
    _backend->Advance(_engine.GetTime().unscaledDeltaTime);
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Voice& v = _voices[i];
        if (!v.inUse) {
            continue;
        }
        // A voice whose source has been destroyed is stopped here, even if its clip has time left.
        if (!v.owner || !_backend->IsPlaying(i)) {
            Release(i);
            continue;
        }
        const VoiceMix mix = MixOf(v);
        // Sources and listeners may have moved without calling Refresh, so the mix is rebuilt each
        // frame, but the device hears of it only when it differs.
        if (!(mix == v.mix)) {
            v.mix = mix;
            _backend->Apply(i, mix);
        }
    }
}

}  // namespace engine
