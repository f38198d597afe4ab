#pragma once
// The device side of the audio system: a fixed pool of voices that play clips. The OpenAL backend
// mixes for real (a device, or the loopback device tests render by hand); the silent backend keeps
// only the clock of each voice, so that sounds still start, last and end. Used by AudioSystem only.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// What a voice should sound like now. Direction is where the sound comes from, in the listener's
// frame with OpenAL's axes (x right, y up, -z ahead), unit length.
struct VoiceMix {
    float gain = 1.f;
    float pitch = 1.f;
    float direction[3] = {0.f, 0.f, -1.f};
    bool operator==(const VoiceMix&) const = default;
};

class IAudioBackend {
public:
    static constexpr int kVoices = 64;

    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsSilent() const { return false; }

    // Starts `clip` on the voice from `offsetSeconds`, replacing whatever it played.
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                       float offsetSeconds, const VoiceMix& mix) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void Apply(int voice, const VoiceMix& mix) = 0;
    // Started and not yet at its end or stopped (a paused voice is still playing here).
    virtual bool IsPlaying(int voice) = 0;
    virtual float Position(int voice) = 0;
    virtual void Seek(int voice, float seconds) = 0;

    // Halts every voice where it is (the application went to the background).
    virtual void PauseDevice(bool paused) = 0;
    // Moves voice clocks on by one frame (the silent backend; the others mix on their own).
    virtual void Advance(float /*seconds*/) {}
    // Mixes `frames` of interleaved stereo floats (the loopback device only).
    virtual bool Render(float* /*out*/, int /*frames*/) { return false; }
};

std::unique_ptr<IAudioBackend> MakeSilentBackend();
// Null with `error` set when the device cannot be opened. An empty name is the system's default.
std::unique_ptr<IAudioBackend> MakeOpenAlBackend(const std::string& deviceName, std::string& error);
std::unique_ptr<IAudioBackend> MakeOpenAlLoopbackBackend(int frequency, std::string& error);

}  // namespace engine
