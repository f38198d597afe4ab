// Waiting for the clips being made in the background: what a measurement does before it counts.
#include "engine/audio/AudioClipRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made{0};

std::shared_ptr<engine::AudioClip> SlowClip() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ++g_made;
    std::vector<float> samples(441, 0.1f);
    return engine::AudioClip::FromSamples("test_slow", samples, 1, 44100);
}

class AudioClipRegistryWait : public ::testing::Test {
protected:
    AudioClipRegistryWait() {
        g_made = 0;
        engine::AudioClipRegistry::Register("test_slow", &SlowClip);
        engine::AudioClipRegistry::Register("test_unasked", &SlowClip);
    }
    ~AudioClipRegistryWait() override {
        engine::AudioClipRegistry::Unregister("test_slow");
        engine::AudioClipRegistry::Unregister("test_unasked");
    }
};

TEST_F(AudioClipRegistryWait, ReturnsOnceThePreparedClipsAreMadeAndMakesNoOther) {
    engine::AudioClipRegistry::Prepare("test_slow");
    engine::AudioClipRegistry::WaitForBackgroundMakes();
    EXPECT_EQ(g_made.load(), 1);  // the clip nobody asked for is not made
    EXPECT_NE(engine::AudioClipRegistry::TryGet("test_slow"), nullptr);
}

TEST_F(AudioClipRegistryWait, ReturnsAtOnceWithNothingBeingMade) {
    engine::AudioClipRegistry::WaitForBackgroundMakes();
    EXPECT_EQ(g_made.load(), 0);
}

}  // namespace
