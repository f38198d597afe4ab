/*
 * Tests a player that picks random clips from a list of registry keys. Make registers a counting
 * factory per key, builds an inactive object with a source and a player, configures both and
 * activates it, which starts the first pick. The tests then either call PlayRandomSound directly
 * or run frames to let the player chain clips by itself, and read the last index, the source and
 * the make counters.
 */
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/LevelArt/RandomSoundPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace {

class RandomSoundPlayerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::AudioSource* source = nullptr;
    fendrel::RandomSoundPlayer* player = nullptr;

    // Static, so the registered factories can count without holding a pointer to the fixture. The
    // counters are atomic because clips may be made in the background, and the factories use at(),
    // which never inserts into the map while another thread reads it.
    static inline std::map<std::string, std::atomic<int>> makes;

    void Make(std::vector<std::string> keys, bool playMultiple) {
        for (const std::string& key : keys) {
            makes[key] = 0;
            engine::AudioClipRegistry::Register(key, [key] {
                ++makes.at(key);
                std::vector<float> samples(2205, 0.25f);  // 50 ms
                return engine::AudioClip::FromSamples(key, samples, 1, 44100);
            });
        }
        // Created inactive so that the source, the list and the flag are set before
        // SetActive(true) enables the player. On an active object the player could start with
        // nothing configured.
        engine::GameObject& go = engine::GameObject::Create("ambient", nullptr, false);
        source = &go.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        player = &go.AddComponent<fendrel::RandomSoundPlayer>();
        player->SetAudioSource(source);
        player->SetSoundList(std::move(keys));
        player->SetPlayMultipleSounds(playMultiple);
        go.SetActive(true);
    }
    ~RandomSoundPlayerTest() override {
        // Registrations live in the registry and not in the fixture, so they are removed here to
        // keep them from reaching the next test.
        for (const char* key : {"test_a", "test_b", "test_c"}) {
            engine::AudioClipRegistry::Unregister(key);
        }
    }
};

TEST_F(RandomSoundPlayerTest, NeverPlaysOneClipTwiceInARow) {
    Make({"test_a", "test_b", "test_c"}, false);
    // Starts with the pick made on enabling, so the first explicit call is compared with it too.
    std::vector<int> picks{player->LastPlayedIndex()};
    for (int i = 0; i < 60; ++i) {
        player->PlayRandomSound();
        picks.push_back(player->LastPlayedIndex());
    }
    for (size_t i = 1; i < picks.size(); ++i) {
        EXPECT_NE(picks[i], picks[i - 1]);
    }
}

TEST_F(RandomSoundPlayerTest, AOneClipChainReplaysIt) {
    Make({"test_a"}, true);
    int playingFrames = 0;
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.01f);
        playingFrames += source->IsPlaying() ? 1 : 0;
    }
    // Ten times as long as the clip, and it sounds nearly all the while: it keeps coming back.
    EXPECT_GT(playingFrames, 35);
    // A list of one has no other index to choose, so the rule against repeats must give way here.
    EXPECT_EQ(player->LastPlayedIndex(), 0);
}

TEST_F(RandomSoundPlayerTest, EveryClipOfTheListIsMadeOnceWhenItIsEnabled) {
    Make({"test_a", "test_b", "test_c"}, true);
    // The first clip is made to play at once; the others in the background, before they are due.
    engine::AudioClipRegistry::WaitForBackgroundMakes();
    for (const char* key : {"test_a", "test_b", "test_c"}) {
        EXPECT_EQ(makes[key].load(), 1) << key;
    }
    // 50 frames of 10 ms cover 500 ms, or about ten clips of 50 ms, so some of the three are
    // played again. The counters must still read 1, which shows that replays reuse the clip
    // already made.
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.01f);  // several clips follow one another
    }
    for (const char* key : {"test_a", "test_b", "test_c"}) {
        EXPECT_EQ(makes[key].load(), 1) << key;
    }
}

TEST_F(RandomSoundPlayerTest, AnEmptyListWarnsAndPlaysNothing) {
    // Must exist before Make, because the warning is logged while the object is being activated.
    engine::LogCapture log;
    Make({}, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing AudioSource or sound list is empty."));
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
