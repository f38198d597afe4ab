/*
 * Checks which vibration presets reach the platform while the saved vibration flag is switched on
 * and off. The flag lives in an in-memory save that the test and the service share, and the
 * engine's own record of played presets, reduced to plain numbers, is what the tests compare.
 */
#include "game/Scripts/Services/Haptics/HapticsService.h"

#include "engine/core/Engine.h"
#include "engine/platform/haptics/Haptics.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fendrel::HapticsService;
using fendrel::HapticTypes;

class Haptics : public ::testing::Test {
protected:
    engine::Engine engine;
    fendreltest::MemorySaveLoadService save;

    std::vector<int> Played() const {
        std::vector<int> presets;
        for (const engine::HapticRecord& r : engine::Haptics::Played()) {
            presets.push_back(r.preset);
        }
        return presets;
    }
};

TEST_F(Haptics, PlaysOnlyWhileVibrationIsOnReadingTheSettingEachCall) {
    HapticsService service;
    service.Construct(save);
    service.Haptic(HapticTypes::LightImpact);
    save.PersistentData().SettingsData.IsVibrationOn = false;
    service.Haptic(HapticTypes::MediumImpact);
    save.PersistentData().SettingsData.IsVibrationOn = true;
    service.Haptic(HapticTypes::MediumImpact);
    // LightImpact left 4 and the last MediumImpact 5; the call made with the flag off left nothing
    // between them.
    EXPECT_EQ(Played(), (std::vector<int>{4, 5}));
    EXPECT_EQ(engine::Haptics::System().FallbackPreset(), 5);  // the fallback follows the preset played
}

TEST_F(Haptics, CreationOnAndroidTapsOnceWhateverTheSetting) {
    save.PersistentData().SettingsData.IsVibrationOn = false;
    HapticsService service;
    service.Construct(save);  // on this desktop: nothing
    EXPECT_TRUE(Played().empty());
    service.Initialize(engine::DevicePlatform::Android);
    EXPECT_EQ(Played(), (std::vector<int>{9}));
    // The tap from Initialize ignored the flag, but this call still obeys it, so the list keeps
    // its single 9.
    service.Haptic(HapticTypes::LightImpact);
    EXPECT_EQ(Played(), (std::vector<int>{9}));
}

}  // namespace
