/*
 * Checks how rarity settings cope with incomplete data, at run time and in the content validator.
 * Each test writes small JSON records into a content folder, then either opens it and looks a
 * rarity up or validates it and reads the report.
 */
#include "game/Scripts/Game/LootSystem/RaritySettings.h"

#include "tests/game/Game/LootSystem/LootContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace fendrel;

namespace {

class RarityFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    content_test::ContentFolder content;
};

TEST_F(RarityFixture, AMissingRarityIsLoggedNotFatal) {
    content.AddSettings("rarities", R"({"$type": "RaritySettings", "_rarities": [
        {"Key": "Common", "Value": {"Chance": 100, "Gradient": ["#FFFFFF", "#000000"]}}]})");
    content.Open();
    const RaritySettings* settings = content.Load<RaritySettings>("rarities");
    // Capturing starts after the load, so the error found below comes from the lookup itself.
    engine::LogCapture capture;
    const RarityInfo& info = settings->GetRarityInfo(Rarity::Epic);
    EXPECT_FLOAT_EQ(info.Chance, 0.0f);
    // The fallback still has two gradient colours, so a caller that reads both ends of the
    // gradient stays within bounds.
    EXPECT_GE(info.Gradient.size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Epic"));
}

TEST_F(RarityFixture, TheValidatorWantsAllSevenRaritiesAndTwoGradientColours) {
    content.AddSettings("rarities", R"({"$type": "RaritySettings", "_rarities": [
        {"Key": "Common", "Value": {"Chance": 100, "Gradient": ["#FFFFFF"]}}]})");
    const engine::ValidationReport report = content.Validate();
    EXPECT_EQ(report.problems.size(), 7u) << report.ToString();  // six missing, one short gradient
    EXPECT_NE(report.ToString().find("holds Chromatic"), std::string::npos) << report.ToString();
    EXPECT_NE(report.ToString().find("Common: Gradient"), std::string::npos) << report.ToString();
}

TEST_F(RarityFixture, TheValidatorWantsAContainerForEveryRarityOfABox) {
    // The full set brings no problems of its own and supplies loot_Common, so all six reported
    // belong to box_short: seven rarities less the one it maps.
    content_test::AddLootContent(content);
    content.AddSettings("box_short", R"({"$type": "LootBox", "_id": "box_short",
        "_lootItems": [{"Key": "Common", "Value": "loot_Common"}]})");
    const engine::ValidationReport report = content.Validate();
    EXPECT_EQ(report.problems.size(), 6u) << report.ToString();
    EXPECT_NE(report.ToString().find("box_short"), std::string::npos);
}

TEST_F(RarityFixture, AContainerEntryMustNameAnExistingItem) {
    content.AddSettings("loot",
                        R"({"$type": "LootContainer", "_items": [{"Item": "item_missing", "Amount": 3}]})");
    const engine::ValidationReport report = content.Validate();
    // The reference is checked by the validator, without opening the folder or loading the
    // container.
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.ToString().find("item_missing"), std::string::npos) << report.ToString();
}

}  // namespace
