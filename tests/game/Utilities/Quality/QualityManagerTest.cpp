/*
 * Checks how the quality manager picks a tier by device memory and which settings it then applies.
 * A fake device writes each setter call as text into one list, so a single comparison covers the
 * calls, their arguments and their order. The manager is called through a static Initialize that
 * takes the device and the tiers and returns a line describing its choice.
 */
#include "engine/core/Log.h"
#include "game/Scripts/Utilities/Quality/QualityManager.h"
#include "game/Scripts/Utilities/Quality/QualitySetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fendreltest {
namespace {

class RecordingDevice final : public fendrel::IQualityTarget {
public:
    bool mobile = true;
    // Lies between the thresholds of kMid (4000) and kHigh (6000), so kMid is the tier chosen by
    // default.
    float memory = 5000;
    bool IsMobile() const override { return mobile; }
    float SystemMemoryMb() const override { return memory; }
    int32_t ScreenWidth() const override { return 1080; }
    int32_t ScreenHeight() const override { return 2400; }
    void KeepScreenAwake() override { calls.push_back("awake"); }
    void SetMultiTouch(bool enabled) override {
        calls.push_back(enabled ? "multitouch on" : "multitouch off");
    }
    void SetVSync(int32_t interval) override { calls.push_back("vsync " + std::to_string(interval)); }
    void SetTargetFrameRate(int32_t fps) override { calls.push_back("fps " + std::to_string(fps)); }
    void SetQualityLevel(int32_t level) override { calls.push_back("level " + std::to_string(level)); }
    void SetResolution(int32_t w, int32_t h, bool full) override {
        calls.push_back("resolution " + std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : ""));
    }
    std::vector<std::string> calls;
};

// The arguments are the memory threshold in MB, the resolution scale, the quality level and the
// frame rate.
const fendrel::QualitySetting kLow(2000, 0.5f, 0, 30);
const fendrel::QualitySetting kMid(4000, 0.75f, 1, 45);
const fendrel::QualitySetting kHigh(6000, 1.0f, 2, 60);

TEST(QualityManager, TheGreatestTierBelowTheMemoryWinsInEveryFileOrder) {
    std::vector<const fendrel::QualitySetting*> tiers{&kLow, &kMid, &kHigh};
    // next_permutation stops after the last ordering, so it must start from the sorted one to go
    // through all 6.
    std::sort(tiers.begin(), tiers.end());
    do {
        RecordingDevice device;
        fendrel::QualityManager::Initialize(device, tiers);
        // kMid scales the 1080x2400 screen by 0.75, which gives 810x1800.
        EXPECT_EQ(device.calls, (std::vector<std::string>{"awake", "multitouch off", "fps 45", "level 1",
                                                          "resolution 810x1800 full", "vsync 0"}));
    } while (std::next_permutation(tiers.begin(), tiers.end()));
}

TEST(QualityManager, BelowEveryTierKeepsTheEngineDefaultsButStillTurnsVSyncOff) {
    RecordingDevice device;
    device.memory = 2000;  // not above the lowest threshold
    engine::LogCapture log;
    const std::string line = fendrel::QualityManager::Initialize(device, {&kHigh, &kLow, &kMid});
    // With no tier chosen there is no frame rate, level or resolution call at all.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"awake", "multitouch off", "vsync 0"}));
    EXPECT_NE(line.find("below every tier"), std::string::npos);
    EXPECT_TRUE(log.Contains(line));
}

TEST(QualityManager, ADesktopRunsAtSixtyWhateverTheTiers) {
    RecordingDevice device;
    device.mobile = false;
    const std::string line = fendrel::QualityManager::Initialize(device, {&kHigh});
    // On a phone with 5000 MB, kHigh would not apply, so the 60 here comes from the desktop
    // branch; level and resolution stay untouched.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"awake", "multitouch off", "fps 60", "vsync 0"}));
    EXPECT_NE(line.find("desktop, 60 fps"), std::string::npos);
}

}  // namespace
}  // namespace fendreltest
