// Waiting for the clips being made in the background: what a measurement does before it counts;
// stopping them: what a run that ends does.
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

// A long make that polls the cancel gives up when the run ends; nothing made is kept, the flag is
// down again afterwards, and the next request makes the clip afresh.
std::atomic<int> g_longCalls{0};

std::shared_ptr<engine::AudioClip> LongClip() {
    if (g_longCalls++ == 0) {
        // The first make runs until cancelled (with a bound, so a fault fails instead of hanging).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!engine::AudioClipRegistry::MakingCancelled() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }
    std::vector<float> samples(441, 0.1f);
    return engine::AudioClip::FromSamples("test_long", samples, 1, 44100);
}

TEST(AudioClipRegistryCancel, StopsALongMakeAndForgetsIt) {
    g_longCalls = 0;
    engine::AudioClipRegistry::Register("test_long", &LongClip);
    engine::AudioClipRegistry::Prepare("test_long");
    while (g_longCalls.load() == 0) {
        std::this_thread::yield();  // the worker has started the make
    }
    EXPECT_EQ(engine::AudioClipRegistry::TryGet("test_long"), nullptr);
    engine::AudioClipRegistry::CancelBackgroundMakes();
    EXPECT_FALSE(engine::AudioClipRegistry::MakingCancelled());
    const auto again = engine::AudioClipRegistry::Get("test_long");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(g_longCalls.load(), 2);
    engine::AudioClipRegistry::Unregister("test_long");
}

}  // namespace
