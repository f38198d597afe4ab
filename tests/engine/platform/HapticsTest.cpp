/*
 * Checks that vibration requests made through the static Haptics calls are recorded with their
 * preset and frame, whether or not the machine can vibrate. Each test creates an Engine first, and
 * the calls work on that engine's state. The feel of a preset is set on the engine's HapticsSystem
 * service, and the record is held to a maximum length without allocating.
 */
#include "engine/core/Engine.h"
#include "engine/platform/haptics/Haptics.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Haptics, EveryRequestIsRecordedInOrderWithItsFrame) {
    Engine engine;
    Haptics::Play(4);
    // Requests before the first Frame count as frame 0, and those after one Frame as frame 1.
    engine.Frame(0.1f);
    Haptics::Play(5);
    Haptics::Play(4);

    const auto& played = Haptics::Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].preset, 4);
    EXPECT_EQ(played[0].frame, 0u);
    EXPECT_EQ(played[1].preset, 5);
    EXPECT_EQ(played[1].frame, 1u);
    EXPECT_EQ(played[2].preset, 4);
    // Without a rumble device nothing claims to have vibrated.
    if (!Haptics::HasDevice()) {
        EXPECT_FALSE(played[0].onDevice);
    }
    Haptics::ClearPlayed();
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST(Haptics, UndefinedPresetFeelsLikeTheFallback) {
    Engine engine;
    HapticsSystem& haptics = engine.Service<HapticsSystem>();
    haptics.DefinePreset(5, {0.8f, 40});
    // Preset 9 is undefined and no fallback is set yet, so it gets the default HapticFeel.
    EXPECT_FLOAT_EQ(haptics.FeelOf(9).strength, HapticFeel{}.strength);
    haptics.SetFallbackPreset(5);
    EXPECT_EQ(haptics.FeelOf(9).durationMs, 40u);
    haptics.DefinePreset(9, {2.f, 10});  // strength clamps to 1
    EXPECT_FLOAT_EQ(haptics.FeelOf(9).strength, 1.f);
    EXPECT_EQ(haptics.FeelOf(9).durationMs, 10u);
}

TEST(Haptics, HistoryKeepsTheMostRecentRequests) {
    Engine engine;
    // The loop index serves as the preset, so back() shows which request was kept last.
    for (int i = 0; i < static_cast<int>(HapticsSystem::kMaxRecords) + 10; ++i) {
        Haptics::Play(i);
    }
    const auto& played = Haptics::Played();
    EXPECT_LE(played.size(), HapticsSystem::kMaxRecords);
    EXPECT_EQ(played.back().preset, static_cast<int>(HapticsSystem::kMaxRecords) + 9);
}

TEST(Haptics, ALongSessionOfTapsTakesNoAllocation) {
    Engine engine;
    Haptics::Play(0);  // the first request looks for a device
    testsupport::CountAllocations count;
    // Three times the limit goes well past the point where old records are dropped, so dropping
    // must not allocate either.
    for (int i = 0; i < 3 * static_cast<int>(HapticsSystem::kMaxRecords); ++i) {
        Haptics::Play(i % 6);
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(Haptics::Played().back().preset, (3 * static_cast<int>(HapticsSystem::kMaxRecords) - 1) % 6);
}

}  // namespace
}  // namespace engine
