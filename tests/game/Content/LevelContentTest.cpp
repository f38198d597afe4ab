// The default content of the level objects' difficulty tables, the platform's formation and the
// device tiers: they load and hold the numbers the levels are balanced on.
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "game/Scripts/Utilities/Formations/DefinedFormation.h"
#include "game/Scripts/Utilities/Quality/QualityManager.h"
#include "game/Scripts/Utilities/Quality/QualitySetting.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"

#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

// Opens the shipped content folder in place with its full manifest and only reads from it. The
// content types are registered before it is opened.
class LevelContent : public ::testing::Test {
protected:
    LevelContent() {
        fendrel::RegisterContentTypes();
        assets.Open(fendreltest::kShippedContent.string());
    }
    engine::Engine engine;
    // Taken from the engine, so it has to be declared after it.
    engine::Assets& assets = engine.Service<engine::Assets>();
};

// The arguments are chapter, mission and try. A first try gives the neutral 1.0, and later tries
// give the chapter's bonus. Chapter 9 still gets a value, so chapters beyond the table are covered
// too.
TEST_F(LevelContent, RetriesOfAMissionGetTheChaptersBonus) {
    const auto* stat = assets.Load<fendrel::InteractableModifierContainer>("mod_stat");
    const auto* weapon = assets.Load<fendrel::InteractableModifierContainer>("mod_weapon");
    ASSERT_NE(stat, nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(stat->GetModifierValue(1, 1, 1), 1.0f);   // a first try
    EXPECT_FLOAT_EQ(stat->GetModifierValue(2, 5, 2), 1.3f);   // mission 5 reads key 1
    EXPECT_FLOAT_EQ(stat->GetModifierValue(9, 1, 3), 1.35f);  // past the last chapter
    EXPECT_FLOAT_EQ(weapon->GetModifierValue(3, 2, 2), 1.4f);
    EXPECT_NE(assets.Load<fendrel::InteractableModifierContainer>("mod_capacity"), nullptr);
}

// The formation is keyed by the number of stands, and the entry for n must hold exactly n points,
// for n from 1 to 6.
TEST_F(LevelContent, ThePlatformsFormationHasAPointPerStand) {
    const auto* formation = assets.Load<fendrel::DefinedFormation>("formation_platform6");
    ASSERT_NE(formation, nullptr);
    for (int32_t stands = 1; stands <= 6; ++stands) {
        const auto* points = formation->Points().Find(stands);
        ASSERT_NE(points, nullptr) << stands;
        EXPECT_EQ(points->size(), static_cast<size_t>(stands));
    }
    // Find gives null for a missing key; the loop has already asserted that 6 is there, so it can
    // be dereferenced directly.
    EXPECT_EQ(formation->Points().Find(6)->back(), engine::Vector3(0, 0, 4));
}

TEST_F(LevelContent, ThePlatformsFirstLevelNeedsTwentyTimesThePower) {
    const auto* progression = assets.Load<fendrel::Progression>("prog_platform");
    ASSERT_NE(progression, nullptr);
    EXPECT_FLOAT_EQ(progression->GetProgressionValue(2), 20);
    // Starts at level 2, the first one checked above, and makes sure that no level up to 50 comes
    // out as zero or negative.
    for (int32_t level = 2; level <= 50; ++level) {
        EXPECT_GT(progression->GetProgressionValue(level), 0) << level;
    }
}

TEST_F(LevelContent, APhoneOf4GbGetsTheThirdTier) {
    const auto tiers = assets.LoadAll<fendrel::QualitySetting>("QualitySettings");
    ASSERT_EQ(tiers.size(), 4u);
    // PickTier takes a vector of pointers to const, so the loaded tiers are copied into one first.
    std::vector<const fendrel::QualitySetting*> list(tiers.begin(), tiers.end());
    // 4096 is the device's memory in megabytes. It lands on the tier with the threshold of 3000,
    // which renders at 0.8 of the resolution.
    const fendrel::QualitySetting* tier = fendrel::QualityManager::PickTier(list, 4096);
    ASSERT_NE(tier, nullptr);
    EXPECT_FLOAT_EQ(tier->MemoryThreshold(), 3000);
    EXPECT_FLOAT_EQ(tier->ResolutionMultiplier(), 0.8f);
}

}  // namespace
