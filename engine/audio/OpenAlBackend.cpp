// OpenAL Soft: one context, a pool of sources made when the device opens, a buffer per clip made on
// its first play. Distance and panning are worked out by the audio system, so the context has no
// distance model and no Doppler: every source sits at unit distance in the listener's frame, in the
// direction its sound should come from.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

namespace engine {

class OpenAlBackend;

namespace {

// The device's copy of a clip. It outlives its backend when the clip does; `owner` is cleared then.
struct AlBuffer {
    ALuint id = 0;
    OpenAlBackend* owner = nullptr;
};

// The default also covers ALC_NO_ERROR, as when a call failed without leaving a code.
const char* AlcErrorText(ALCenum error) {
    switch (error) {
        case ALC_INVALID_DEVICE:
            return "invalid device";
        case ALC_INVALID_CONTEXT:
            return "invalid context";
        case ALC_INVALID_ENUM:
            return "invalid enum";
        case ALC_INVALID_VALUE:
            return "invalid value";
        case ALC_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "no error code";
    }
}

}  // namespace

// A voice number indexes both _sources and _playing, which CreateContext fills. One of the two
// Open methods must therefore have succeeded before a voice method is called.
class OpenAlBackend final : public IAudioBackend {
public:
    ~OpenAlBackend() override { Close(); }

    bool OpenDevice(const std::string& name, std::string& error) {
        _device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        if (_device == nullptr) {
            error = name.empty() ? "no default output device" : "no output device named '" + name + "'";
            return false;
        }
        return CreateContext(nullptr, error);
    }

    bool OpenLoopback(int frequency, std::string& error) {
        // The queries pass a null device because the loopback device does not exist yet; its
        // functions are an extension and are looked up at run time.
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
            error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
            return false;
        }
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        _render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open == nullptr || _render == nullptr) {
            error = "OpenAL loopback functions are missing";
            return false;
        }
        _device = open(nullptr);
        if (_device == nullptr) {
            error = "cannot open the loopback device";
            return false;
        }
        // Key and value pairs ended by a zero. Stereo and float must agree with what Render writes
        // into its float buffer.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     frequency,
                                     0};
        _loopback = true;
        return CreateContext(attributes, error);
    }

    const char* Name() const override { return _loopback ? "OpenAL loopback" : "OpenAL"; }

    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds,
               const VoiceMix& mix) override {
        MakeCurrent();
        const ALuint source = _sources[voice];
        // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped
        // first. Both early returns below leave _playing empty, and IsPlaying then reports the
        // voice as finished.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        _playing[voice].reset();
        if (!clip || clip->Samples() == 0) {
            return;
        }
        const ALuint buffer = BufferOf(*clip);
        if (buffer == 0) {
            return;
        }
        _playing[voice] = clip;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Gain, pitch and direction are set before playback, or the first samples could be mixed
        // with those of the voice's previous sound.
        Apply(voice, mix);
        // An offset set on a source that is not playing takes effect when alSourcePlay starts it.
        if (offsetSeconds > 0.f) {
            alSourcef(source, AL_SEC_OFFSET, std::min(offsetSeconds, clip->Length()));
        }
        alSourcePlay(source);
    }

    // The clip is let go last. If this was its final reference, its buffer is deleted at once
    // through ForgetBuffer, and OpenAL does not delete a buffer that is still attached to a
    // source.
    void Stop(int voice) override {
        MakeCurrent();
        alSourceStop(_sources[voice]);
        alSourcei(_sources[voice], AL_BUFFER, 0);
        _playing[voice].reset();
    }

    // The state is checked because alSourcePlay on a playing or stopped source would start it from
    // the beginning; just a paused one continues where it was.
    void SetPaused(int voice, bool paused) override {
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(_sources[voice]);
        } else if (!paused && state == AL_PAUSED) {
            alSourcePlay(_sources[voice]);
        }
    }

    void SetLoop(int voice, bool loop) override {
        MakeCurrent();
        alSourcei(_sources[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void Apply(int voice, const VoiceMix& mix) override {
        MakeCurrent();
        const ALuint source = _sources[voice];
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, std::max(mix.pitch, 0.f));
        alSourcefv(source, AL_POSITION, mix.direction);
    }

    bool IsPlaying(int voice) override {
        if (!_playing[voice]) {
            return false;
        }
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
        // Paused counts as playing, otherwise the audio system would release the voice of a paused
        // sound on the next frame.
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    float Position(int voice) override {
        if (!_playing[voice]) {
            return 0.f;
        }
        MakeCurrent();
        ALfloat seconds = 0.f;
        alGetSourcef(_sources[voice], AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void Seek(int voice, float seconds) override {
        if (!_playing[voice]) {
            return;
        }
        MakeCurrent();
        // The limit is the length of the clip held in _playing, which is why an empty voice
        // returns earlier.
        alSourcef(_sources[voice], AL_SEC_OFFSET, std::clamp(seconds, 0.f, _playing[voice]->Length()));
    }

    void PauseDevice(bool paused) override {
        if (_loopback) {
            return;  // nothing mixes the loopback device but Render
        }
        // Pausing is an optional extension; without it the call has no effect and the device goes
        // on mixing. Pause and resume share one signature, so one pointer type serves for both.
        if (alcIsExtensionPresent(_device, "ALC_SOFT_pause_device") != ALC_TRUE) {
            return;
        }
        const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
        if (auto fn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(_device, name))) {
            fn(_device);
        }
    }

    // A frame is one left and right pair, so `out` must have room for 2 × frames floats: 480
    // frames fill 960.
    bool Render(float* out, int frames) override {
        if (!_loopback || frames <= 0) {
            return false;
        }
        MakeCurrent();
        _render(_device, out, frames);
        return true;
    }

    // Called by the buffer's deleter. By then its weak reference has expired, so the failed lock
    // is what removes the entry; other expired entries go with it.
    void ForgetBuffer(ALuint id) {
        MakeCurrent();
        alDeleteBuffers(1, &id);
        _buffers.erase(std::remove_if(_buffers.begin(), _buffers.end(),
                                      [id](const std::weak_ptr<AlBuffer>& b) {
                                          auto locked = b.lock();
                                          return !locked || locked->id == id;
                                      }),
                       _buffers.end());
    }

private:
    // A failure returns with the device, and perhaps the context and some sources, still open. The
    // destructor's Close cleans up whatever was made.
    bool CreateContext(const ALCint* attributes, std::string& error) {
        _context = alcCreateContext(_device, attributes);
        if (_context == nullptr || alcMakeContextCurrent(_context) != ALC_TRUE) {
            error = std::string("cannot create an OpenAL context: ") + AlcErrorText(alcGetError(_device));
            return false;
        }
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.f);
        const bool spatialize = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
        for (int i = 0; i < kVoices; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) {
                error =
                    "cannot make " + std::to_string(kVoices) + " sources (made " + std::to_string(i) + ")";
                return false;
            }
            // Relative positions are read from the listener's own frame, so the direction from the
            // audio system can be used as it is and the OpenAL listener is never moved.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            // Mixer settings above 0 dB must reach the output: allow up to +20 dB.
            alSourcef(source, AL_MAX_GAIN, 10.f);
            if (spatialize) {
                alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
            }
            _sources.push_back(source);
        }
        _playing.resize(kVoices);
        return true;
    }

    // The current context is shared by the whole process. A new backend is opened before the old
    // one is destroyed, so the old one must switch back to its own context before it touches its
    // sources and buffers. The new one does the same on its next call, after Close has left no
    // context current.
    void MakeCurrent() {
        if (_context != nullptr && alcGetCurrentContext() != _context) {
            alcMakeContextCurrent(_context);
        }
    }

    // The upload is cached on the clip and reused while its owner is this backend. A copy whose
    // owner was cleared, or is another backend, is replaced by a new upload.
    ALuint BufferOf(const AudioClip& clip) {
        auto* existing = static_cast<AlBuffer*>(clip._deviceCopy.get());
        if (existing != nullptr && existing->owner == this) {
            return existing->id;
        }
        ALuint id = 0;
        alGenBuffers(1, &id);
        const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: one second of stereo at 48000 Hz is 96000 samples, 192000 bytes.
        alBufferData(id, format, clip.Data().data(),
                     static_cast<ALsizei>(clip.Data().size() * sizeof(int16_t)), clip.Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            Log::Error("Audio: cannot upload clip '{}' to the device", clip.Name());
            // OpenAL never uses 0 as the name of a real buffer, so it can tell Start that the
            // upload failed.
            return 0;
        }
        // The clip holds the lasting strong reference and the backend a weak one, so the buffer
        // goes away with the clip. The deleter calls back into the backend only while `owner` is
        // set.
        std::shared_ptr<AlBuffer> buffer(new AlBuffer{id, this}, [](AlBuffer* b) {
            if (b->owner != nullptr) {
                b->owner->ForgetBuffer(b->id);
            }
            delete b;
        });
        _buffers.push_back(buffer);
        clip._deviceCopy = buffer;
        return id;
    }

    // The order matters. Sources are detached and deleted before the buffers they use, and both go
    // before the context and the device. After a failed open some of these are missing, and a
    // second call finds nothing to do.
    void Close() {
        if (_context == nullptr && _device == nullptr) {
            return;
        }
        MakeCurrent();
        for (ALuint source : _sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (!_sources.empty()) {
            alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
        }
        _sources.clear();
        // May destroy clips whose last reference was here, and their deleters call ForgetBuffer,
        // which edits _buffers. It therefore runs before the loop over that list and while the
        // context still exists.
        _playing.clear();
        // Clips that live on keep a dead copy: it is replaced the next time they play.
        for (const auto& weak : _buffers) {
            if (auto buffer = weak.lock()) {
                alDeleteBuffers(1, &buffer->id);
                buffer->owner = nullptr;
            }
        }
        _buffers.clear();
        if (_context != nullptr) {
            // A context must not be current when it is destroyed. Another backend's context is
            // left in place.
            if (alcGetCurrentContext() == _context) {
                alcMakeContextCurrent(nullptr);
            }
            alcDestroyContext(_context);
            _context = nullptr;
        }
        if (_device != nullptr) {
            alcCloseDevice(_device);
            _device = nullptr;
        }
    }

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    LPALCRENDERSAMPLESSOFT _render = nullptr;
    bool _loopback = false;
    std::vector<ALuint> _sources;
    // Strong references: a clip dropped by the game in mid-sound stays alive, and its buffer with
    // it, until the voice stops.
    std::vector<std::shared_ptr<const AudioClip>> _playing;
    std::vector<std::weak_ptr<AlBuffer>> _buffers;
};

// Null on failure with the reason in `error`; the half-opened backend is destroyed on return,
// which closes what it had opened.
std::unique_ptr<IAudioBackend> MakeOpenAlBackend(const std::string& deviceName, std::string& error) {
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->OpenDevice(deviceName, error)) {
        return nullptr;
    }
    return backend;
}

// Fails in the same way as MakeOpenAlBackend, so the caller can keep the device it already has.
std::unique_ptr<IAudioBackend> MakeOpenAlLoopbackBackend(int frequency, std::string& error) {
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->OpenLoopback(frequency, error)) {
        return nullptr;
    }
    return backend;
}

}  // namespace engine
