// The clips the game makes by code: the same samples on every run, the length each recipe asks
// for, never clipped, and the tones they name.
#include "content/audio/ClipRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Makes every clip twice, compares the two by hash, checks length and loudness, and then measures
// the pitch of the click from its samples. The hash is 64-bit FNV-1a, fed the low byte of each
// sample first, so it does not depend on the machine's byte order.
uint64_t Fnv1a(const std::vector<int16_t>& data) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : data) {
        for (int b = 0; b < 2; ++b) {
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(s) >> (8 * b));
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Seconds each recipe lasts.
const std::map<std::string, float> kLengths{
    {"music_open_skies", 64 * 4 * 60.0f / 112},
    {"music_canyon_run", 64 * 4 * 60.0f / 126},
    {"music_polar_lights", 48 * 4 * 60.0f / 96},
    {"clip_loot_up", 0.27f},
    {"clip_loot_open", 1.06f},
    {"clip_click", 0.045f},
    {"clip_tab", 0.06f},
    {"clip_equip", 0.14f},
    {"clip_upgrade", 0.3f},
    {"clip_shot", 0.08f},
    {"clip_hit", 0.02f},
    {"clip_pickup", 0.1f},
    {"amb_wind_1", 4.0f},
    {"amb_wind_2", 4.0f},
    {"amb_wind_3", 4.0f},
};

TEST(ClipRecipes, EveryClipIsStableLongAsPlannedAndNeverClipped) {
    // Together with the lookup by key below, which throws for an unknown key, this keeps the
    // recipes and the table of lengths in step.
    ASSERT_EQ(content::ClipRecipes().size(), kLengths.size());
    for (const content::ClipRecipe& recipe : content::ClipRecipes()) {
        SCOPED_TRACE(std::string(recipe.key));
        auto first = recipe.make();
        auto second = recipe.make();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Fnv1a(first->Data()), Fnv1a(second->Data()));
        EXPECT_EQ(first->Channels(), 1);
        EXPECT_EQ(first->Frequency(), 44100);
        // For example, music_open_skies is 64 * 4 * 60 / 112, about 137.14 seconds. The tolerance
        // equals some 48 samples.
        EXPECT_NEAR(first->Length(), kLengths.at(std::string(recipe.key)), 0.0011f);
        int peak = 0;
        for (int16_t s : first->Data()) {
            // Computed as int, because the positive counterpart of -32768 does not fit into 16
            // bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 20000);  // loud enough to hear ...
        EXPECT_LT(peak, 32000);  // ... with headroom: never at full scale
    }
}

TEST(ClipRecipes, TheClickRingsNear1200Hz) {
    std::shared_ptr<engine::AudioClip> click;
    for (const content::ClipRecipe& recipe : content::ClipRecipes()) {
        if (recipe.key == "clip_click") {
            click = recipe.make();
        }
    }
    ASSERT_NE(click, nullptr);
    // Rising zero crossings past the 2 ms click.
    const auto& data = click->Data();
    double first = -1, last = -1;
    int crossings = 0;
    // Sample 100 lies about 2.3 ms in, just past the opening click.
    for (size_t i = 100; i < data.size(); ++i) {
        if (data[i - 1] < 0 && data[i] >= 0) {
            // Places the crossing between two samples by linear interpolation: with -300 followed
            // by 100 it lies 0.75 of a sample after the first. Whole samples would make the
            // measured pitch coarser.
            const double at =
                static_cast<double>(i - 1) + data[i - 1] / static_cast<double>(data[i - 1] - data[i]);
            first = first < 0 ? at : first;
            last = at;
            ++crossings;
        }
    }
    ASSERT_GT(crossings, 10);
    // Eleven crossings enclose ten periods, hence the minus one. If they span 367.5 samples, that
    // is 10 / (367.5 / 44100), or 1200 Hz. The assertion above also rules out a division by zero.
    const double hz = (crossings - 1) / ((last - first) / 44100.0);
    EXPECT_NEAR(hz, 1200.0, 15.0);
}

}  // namespace
