#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, mono or stereo, made from generated samples or
// decoded from Ogg Vorbis. Clips are shared (std::shared_ptr) between the sources that play them;
// the audio device keeps its own copy of the samples, made the first time the clip plays.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Interleaved samples (left, right, left, ... for stereo); floats are clamped to -1..1.
    // Null with an error in the log when channels is not 1 or 2, the frequency is outside
    // 8000..192000 Hz or the sample count is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int frequency);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency);
    // Null with an error in the log (naming the clip) for data that is not Ogg Vorbis.
    static std::shared_ptr<AudioClip> FromOggVorbis(std::string name, std::span<const uint8_t> bytes);
    static std::shared_ptr<AudioClip> LoadOggVorbis(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames: one sample per channel.
    int Samples() const { return static_cast<int>(_data.size()) / _channels; }
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(_frequency); }
    const std::vector<int16_t>& Data() const { return _data; }

private:
    friend class OpenAlBackend;
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency);

    std::string _name;
    std::vector<int16_t> _data;
    int _channels = 1;
    int _frequency = 44100;
    mutable std::shared_ptr<void> _deviceCopy;  // owned by the device that made it
};

}  // namespace engine
