#pragma once
// AudioSystem: the current engine's sound output. It owns the device (OpenAL Soft, or silent), the
// mixer and a pool of IAudioBackend::kVoices voices that AudioSources play on. Once a frame (in the
// Render phase, after every object has moved) it works out each playing voice's gain, pitch and
// direction from its source, the listener and the mixer, and hands the changes to the device; the
// mixer's changes are pushed at once.
//
// The device opens on first use: the system's default output, or, when there is none (headless
// machines, CI, and OpenAL's null driver: ALSOFT_DRIVERS=null), the silent backend with one line in
// the log: "Audio: no output device, running silent". Silent voices keep time: a sound lasts its clip's
// length divided by its pitch, counted in unscaled game time from the frame after it started, so game code
// that waits for the end of a sound behaves the same. Audio never follows Time's time scale.
//
// Tests open the loopback device and render its output themselves (RenderLoopback): deterministic
// samples, no real-time mixing thread.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

struct AudioVoice {
    int index = -1;
    uint32_t generation = 0;
    bool Valid() const { return index >= 0; }
};

class AudioSystem final : public IEngineService, public IEngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    static AudioSystem& Get() { return Engine::Current().Service<AudioSystem>(); }

    // Each replaces the current device (stopping every sound). OpenDevice falls back to silent and
    // returns false when the device cannot be opened; OpenLoopback returns false and leaves the
    // current device in place.
    bool OpenDevice(const std::string& deviceName = {});
    bool OpenLoopback(int frequency = 48000);
    void OpenSilent();
    bool IsSilent();
    std::string BackendName();
    // Interleaved stereo floats; false unless the loopback device is open.
    bool RenderLoopback(float* out, int frames);

    AudioMixer& Mixer() { return _mixer; }

    // The whole output halts and resumes (the application goes to the background and back).
    // Sounds keep their state: a sound halted this way still reads as playing.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    int ActiveVoiceCount() const;

    // For AudioSource and AudioListener.
    AudioVoice Play(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot,
                    float volumeScale, float offsetSeconds);
    void Stop(AudioVoice& voice);
    bool IsPlaying(AudioVoice& voice);
    float Position(AudioVoice voice);
    void Seek(AudioVoice voice, float seconds);
    void SetPaused(AudioVoice voice, bool paused);
    void SetLoop(AudioVoice voice, bool loop);
    // Recomputes the voices of one source now (after a change of its settings).
    void Refresh(const AudioSource& owner);
    void SetListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

    void OnPhase(EnginePhase phase) override;

private:
    struct Voice {
        uint32_t generation = 0;
        bool inUse = false;
        bool oneShot = false;
        float volumeScale = 1.f;
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        VoiceMix mix;
    };

    IAudioBackend& Backend();
    void Replace(std::unique_ptr<IAudioBackend> backend);
    bool Current(const AudioVoice& voice) const;
    void Release(int index);
    VoiceMix MixOf(const Voice& voice) const;
    void RefreshAll();

    Engine& _engine;
    AudioMixer _mixer;
    std::unique_ptr<IAudioBackend> _backend;
    std::vector<Voice> _voices;
    std::vector<Ref<AudioListener>> _listeners;  // the last enabled one hears
    bool _paused = false;
};

}  // namespace engine
