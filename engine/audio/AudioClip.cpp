/*
 * Turns float samples, 16-bit PCM or Ogg Vorbis data into clips. Each way in passes its sample
 * count, channels and frequency through one format check before the private constructor runs, so a
 * clip that exists has one or two channels and whole frames. Loading from disk reads the whole
 * file into memory and hands it to the in-memory decoder. Refused input is logged and comes back
 * as null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

bool CheckFormat(const std::string& name, size_t sampleCount, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '{}': {} channels; only mono and stereo are supported", name, channels);
        return false;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error("AudioClip '{}': frequency {} Hz is outside 8000..192000", name, frequency);
        return false;
    }
    // The channel test above has to come first, since 0 channels would divide by zero here. An
    // empty clip passes; 5 stereo samples fail, as 5 % 2 is 1.
    if (sampleCount % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip '{}': {} samples do not make whole frames of {} channels", name, sampleCount,
                   channels);
        return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : _name(std::move(name)), _data(std::move(data)), _channels(channels), _frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int frequency) {
    if (!CheckFormat(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    std::vector<int16_t> data(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, because clamp would let NaN through to lrint. Scaling
        // by 32767 keeps both ends within int16_t: 1 gives 32767 and -1 gives -32767.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        data[i] = static_cast<int16_t>(std::lrint(s * 32767.f));
    }
    // Plain new, because make_shared cannot reach the private constructor.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency) {
    if (!CheckFormat(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromOggVorbis(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        Log::Error("AudioClip '{}': no data to decode", name);
        return nullptr;
    }
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    // The result counts samples per channel and is negative on failure. The decoder allocates the
    // buffer with malloc, so each path below has to free it.
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                                &frequency, &decoded);
    if (frames < 0 || decoded == nullptr) {
        std::free(decoded);
        Log::Error("AudioClip '{}': not an Ogg Vorbis stream (or a damaged one)", name);
        return nullptr;
    }
    // A channel count below 1 is taken as 1 only for the product; the check still sees the real
    // count and refuses it.
    if (!CheckFormat(name, static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 1)), channels,
                     frequency)) {
        std::free(decoded);
        return nullptr;
    }
    std::vector<int16_t> data(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadOggVorbis(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip: cannot open {}", path.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip takes the file name without folder and extension: sounds/rain.ogg becomes rain. An
    // empty file is refused in the call.
    return FromOggVorbis(path.stem().string(), bytes);
}

}  // namespace engine
