// The backend of runs without sound: each voice is a clock that runs at its pitch and ends with its
// clip, so game code that waits for a sound to finish behaves as it would with a device.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

namespace {

class SilentBackend final : public IAudioBackend {
public:
    const char* Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }

    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds,
               const VoiceMix& mix) override {
        Voice& v = _voices[voice];
        v = Voice{};
        v.length = clip ? clip->Length() : 0.f;
        v.loop = loop;
        v.pitch = mix.pitch;
        v.position = std::fmin(std::fmax(offsetSeconds, 0.f), v.length);
        v.playing = v.length > 0.f;
        // A sound started during a frame begins with the next one: it lasts its length from here.
        v.fresh = true;
    }
    void Stop(int voice) override { _voices[voice] = Voice{}; }
    void SetPaused(int voice, bool paused) override { _voices[voice].paused = paused; }
    void SetLoop(int voice, bool loop) override { _voices[voice].loop = loop; }
    void Apply(int voice, const VoiceMix& mix) override { _voices[voice].pitch = mix.pitch; }
    bool IsPlaying(int voice) override { return _voices[voice].playing; }
    float Position(int voice) override { return _voices[voice].position; }
    void Seek(int voice, float seconds) override {
        Voice& v = _voices[voice];
        v.position = std::fmin(std::fmax(seconds, 0.f), v.length);
    }
    void PauseDevice(bool paused) override { _devicePaused = paused; }

    void Advance(float seconds) override {
        for (Voice& v : _voices) {
            if (!v.playing) {
                continue;
            }
            if (v.fresh) {
                v.fresh = false;
                continue;
            }
            if (v.paused || _devicePaused) {
                continue;
            }
            v.position += seconds * v.pitch;
            if (v.position >= v.length) {
                if (v.loop) {
                    v.position = std::fmod(v.position, v.length);
                } else {
                    v = Voice{};
                }
            }
        }
    }

private:
    struct Voice {
        float length = 0.f;
        float position = 0.f;
        float pitch = 1.f;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        bool fresh = false;
    };
    Voice _voices[kVoices];
    bool _devicePaused = false;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace engine
