#pragma once
// Helpers of the audio tests: generated clips and measurements of rendered stereo output.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.5f,
                                       int frequency = 48000) {
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[i] = amplitude * std::sin(2.0 * M_PI * hz * i / frequency);
    }
    return AudioClip::FromSamples("sine" + std::to_string(static_cast<int>(hz)), samples, 1, frequency);
}

// One channel (0 left, 1 right) of interleaved stereo.
inline float Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = channel; i < stereo.size(); i += 2) {
        sum += double(stereo[i]) * stereo[i];
        ++n;
    }
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
}

// Frequency from the rising zero crossings of the left channel, located between samples.
inline float FrequencyHz(const std::vector<float>& stereo, int sampleRate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        const float a = stereo[i - 2];
        const float b = stereo[i];
        if (a < 0.f && b >= 0.f) {
            const double at = (i / 2 - 1) + a / (a - b);
            if (first < 0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.f;
    }
    return static_cast<float>((crossings - 1) / ((last - first) / sampleRate));
}

}  // namespace engine::test
