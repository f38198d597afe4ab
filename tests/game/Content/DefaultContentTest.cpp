// The default content of the inventory, loot, daily reward, progressions, stats and pool: it passes
// the validator and holds the numbers the game is balanced on.
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/LootSystem/LootBox.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Game/StatSystem/StatOperations/StatOperation.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/Engine.h"

#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace fendrel;

namespace {

const std::filesystem::path kContent = fendreltest::kShippedContent;

// The repository's settings files with a manifest of only the keys these systems own, so that the
// test does not depend on content other systems add.
class DefaultContent : public ::testing::Test {
protected:
    // Builds a small content folder and opens it: the settings files are copied whole, but the
    // manifest beside them lists only the entries Subset keeps. The members, the temporary folder
    // among them, exist before this body runs.
    DefaultContent() {
        RegisterContentTypes();
        std::filesystem::copy(kContent / "settings", _root / "settings",
                              std::filesystem::copy_options::recursive);
        std::ifstream in(kContent / "manifest.json");
        std::stringstream manifest;
        manifest << in.rdbuf();
        const std::string full = manifest.str();
        // Keep every entry whose file is one of ours.
        std::ofstream out(_root / "manifest.json");
        out << Subset(full);
        // Closing flushes the manifest to disk. Without it, Open on the next line could read an
        // empty or partial file, as the stream would still be alive.
        out.close();
        engine.Service<engine::Assets>().Open(_root.string());
    }

    // Filters the manifest as text, line by line, without parsing JSON. It therefore needs each
    // entry on a line of its own, written as "key": "settings/file.json" with one space after the
    // colon. An entry laid out differently is dropped silently, and the tests that load its key
    // are what notice.
    static std::string Subset(const std::string& manifest) {
        const std::vector<std::string> files = {"items.json",        "rarities_main.json", "loot.json",
                                                "progressions.json", "daily_main.json",    "stats.json",
                                                "pooling_main.json"};
        std::string settings, levels;
        std::istringstream lines(manifest);
        std::string line;
        while (std::getline(lines, line)) {
            // The pattern starts at the key's closing quote, so braces, section headers and
            // entries outside the settings folder do not match and are skipped.
            const size_t colon = line.find("\": \"settings/");
            if (colon == std::string::npos) {
                continue;
            }
            std::string entry = line;
            // Trailing commas and spaces are removed because the entries are joined again below.
            // The last kept entry may have had a comma in the full manifest, and a comma before
            // the closing brace is not valid JSON.
            while (!entry.empty() && (entry.back() == ',' || entry.back() == ' ')) {
                entry.pop_back();
            }
            for (const std::string& file : files) {
                if (line.find("settings/" + file) != std::string::npos) {
                    // The comma goes in front of each entry but the first, so the list never ends
                    // in one.
                    settings += (settings.empty() ? "" : ",\n") + entry;
                }
            }
            // The inventory file goes into the "levels" section and the others into "settings".
            // Entries are appended here without a separator, so this holds for a single matching
            // line; a second one would need a comma as above.
            if (line.find("settings/inventory_main.json") != std::string::npos) {
                levels += entry;
            }
        }
        return "{\n\"settings\": {\n" + settings + "\n},\n\"levels\": {\n" + levels + "\n}\n}\n";
    }

    template <class T>
    T* Load(const std::string& key) {
        return engine.Service<engine::Assets>().Load<T>(key);
    }

    engine::Engine engine;
    fendreltest::TempFolder _folder;
    // Bound to the path inside _folder, so it has to stay declared after it.
    const std::filesystem::path& _root = _folder.Path();
};

TEST_F(DefaultContent, PassesTheValidator) {
    // Opens the folder a second time, as a catalogue of its own for the validator, apart from the
    // one the Assets service holds.
    const engine::Catalogue catalogue = engine::Catalogue::Open(_root.string());
    const engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
    EXPECT_TRUE(report.Ok()) << report.ToString();
    // A lower bound on the work done: a manifest that lost its entries would have nothing to
    // complain about and could still report Ok.
    EXPECT_GE(report.assetsChecked, 40);
}

TEST_F(DefaultContent, TheMainInventoryHoldsItsSlotsInTheOrderTheGameReads) {
    const engine::Prefab* prefab = Load<engine::Prefab>("inventory_main");
    ASSERT_NE(prefab, nullptr);
    Inventory* inventory = prefab->Template().GetComponent<Inventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->InventoryId(), "main");
    const std::vector<std::string> expected = {
        "item_coin",      "item_gem", "item_card_plane_unlock", "item_card_plane", "item_card_skill_unlock",
        "item_card_skill"};
    // The sizes must match before the loop, which indexes the slots by the expected list.
    ASSERT_EQ(inventory->GetAllSlots().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const InventorySlot& slot = inventory->GetAllSlots()[i];
        ASSERT_NE(slot.InventoryItem(), nullptr) << "slot " << i;
        EXPECT_EQ(slot.InventoryItem()->Id(), expected[i]) << "slot " << i;
        // One asset object per item: the slot holds the very object the catalogue hands out.
        EXPECT_EQ(slot.InventoryItem(), Load<InventoryItem>(expected[i])) << "slot " << i;
        // The largest 64-bit value, so in practice the slot has no cap.
        EXPECT_EQ(slot.MaxAmount(), std::numeric_limits<int64_t>::max());
    }
}

TEST_F(DefaultContent, EveryRarityHasItsChanceAndColours) {
    const RaritySettings* rarities = Load<RaritySettings>("rarities_main");
    EXPECT_FLOAT_EQ(rarities->GetRarityInfo(Rarity::Rare).Chance, 35.0f);
    EXPECT_FLOAT_EQ(rarities->GetRarityInfo(Rarity::Chromatic).Chance, 0.5f);
    // FromHex gives an optional; the dereference is fine because the literal is a well-formed
    // colour.
    EXPECT_EQ(rarities->GetRarityInfo(Rarity::Epic).Color, *engine::Color::FromHex("#A855F7"));
    EXPECT_EQ(rarities->Rarities().Count(), 7u);
}

// The containers differ in length, 4 items for Common and 6 for Chromatic, because an item a
// rarity does not pay is left out, not listed with amount 0. The size checks are fatal so that the
// indexing after them stays in range.
TEST_F(DefaultContent, TheBoxPaysItsContainerPerRarityWithoutZeroEntries) {
    const LootBox* box = Load<LootBox>("box_supply");
    const LootContainer* common = box->LootItems()[Rarity::Common];
    ASSERT_EQ(common->Items().size(), 4u);
    EXPECT_EQ(common->Items()[0].Item, Load<InventoryItem>("item_coin"));
    EXPECT_EQ(common->Items()[0].Amount, 100);
    EXPECT_EQ(common->Items()[0].Rarity, Rarity::Common);
    const LootContainer* chromatic = box->LootItems()[Rarity::Chromatic];
    ASSERT_EQ(chromatic->Items().size(), 6u);
    EXPECT_EQ(chromatic->Items()[5].Item, Load<InventoryItem>("item_gem"));
    EXPECT_EQ(chromatic->Items()[5].Amount, 100);
}

// Keys are collected in iteration order and compared as a list, so the right days stored in the
// wrong order fail too.
TEST_F(DefaultContent, TheDailyScheduleAscends) {
    const DailyRewardSettings* daily = Load<DailyRewardSettings>("daily_main");
    std::vector<int> keys;
    for (const auto& pair : daily->LootBoxReward()) {
        keys.push_back(pair.Key);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 3, 6, 10}));
}

// The multiplier is the sum of a chapter part and a mission part, checked for all 24 pairs of 3
// chapters and 8 missions. Chapter 1 gives 1.0 and mission 2 adds 0.05, hence the 1.05 at the end.
TEST_F(DefaultContent, TheCoinMultiplierIsAtLeastOneInEveryChapterAndMission) {
    const Progression* chapter = Load<Progression>("prog_coin_chapter");
    const Progression* mission = Load<Progression>("prog_coin_mission");
    for (int c = 1; c <= 3; ++c) {
        for (int m = 1; m <= 8; ++m) {
            EXPECT_GE(chapter->GetProgressionValue(c) + mission->GetProgressionValue(m), 1.0f)
                << c << "/" << m;
        }
    }
    EXPECT_FLOAT_EQ(chapter->GetProgressionValue(1) + mission->GetProgressionValue(2), 1.05f);
}

// One progression and the values it must give at consecutive levels: values[i] belongs to level
// firstLevel + i. For gu_weapon_price, which starts at 2, the 40 is level 2 and the 906 is level
// 8.
struct ProgressionRow {
    const char* key;
    int firstLevel;
    std::vector<float> values;
};
class DefaultProgressions : public DefaultContent, public ::testing::WithParamInterface<ProgressionRow> {};

// Each row runs as its own test with a freshly built folder and engine, so a wrong row does not
// hide the others. Within a row the checks are not fatal, and every level that is off gets
// reported.
TEST_P(DefaultProgressions, GiveThePlannedValues) {
    const ProgressionRow& row = GetParam();
    const Progression* progression = Load<Progression>(row.key);
    ASSERT_NE(progression, nullptr) << row.key;
    for (size_t i = 0; i < row.values.size(); ++i) {
        const int level = row.firstLevel + static_cast<int>(i);
        EXPECT_FLOAT_EQ(progression->GetProgressionValue(level), row.values[i])
            << row.key << " level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultProgressions,
    ::testing::Values(ProgressionRow{"gu_weapon_price", 2, {40, 91, 170, 285, 442, 647, 906}},
                      ProgressionRow{"gu_count_price", 2, {60, 205, 380, 605}},
                      ProgressionRow{"gu_cap_value", 1, {24, 42, 64, 90, 120, 154, 192}},
                      ProgressionRow{"gu_cap_add", 1, {10, 14, 18, 22}},
                      ProgressionRow{"gu_cap_price", 2, {40, 100, 184, 292, 424, 580}},
                      ProgressionRow{"gu_inc_price", 2, {30, 80, 150, 240, 350}},
                      ProgressionRow{"card_skill", 2, {4, 8}}, ProgressionRow{"coin_skill", 2, {50, 120}},
                      ProgressionRow{"prog_coin_chapter", 1, {1.0f, 1.5f, 2.0f}},
                      ProgressionRow{"gu_weapon_value", 1, {1, 2, 3, 4}}));

TEST_F(DefaultContent, StatsAndOperations) {
    EXPECT_FLOAT_EQ(Load<StatSettings>("stat_fire_rate")->MaxValue(), 3000.0f);
    EXPECT_EQ(Load<StatSettings>("stat_income")->Id(), StatId::Income);
    const StatOperation* add = Load<StatOperation>("op_add");
    const StatOperation* set = Load<StatOperation>("op_set");
    const StatOperation* mul = Load<StatOperation>("op_mul");
    EXPECT_EQ(add->Modifier(), StatModifierType::Add);
    // The operands are the current value and then the modifier's. Set drops the first (7, 3 gives
    // 3), while add and multiply combine the two into 10 and 21.
    EXPECT_FLOAT_EQ(set->PerformOperation(7, 3), 3.0f);
    EXPECT_FLOAT_EQ(add->PerformOperation(7, 3), 10.0f);
    EXPECT_FLOAT_EQ(mul->PerformOperation(7, 3), 21.0f);
}

TEST_F(DefaultContent, ThePoolListsItsTemplates) {
    const PoolingSettings* pooling = Load<PoolingSettings>("pooling_main");
    // Fatal, because the checks below read entry 0. Only that first entry is pinned, so templates
    // can be added after it freely.
    ASSERT_FALSE(pooling->PoolsSettings().empty());
    EXPECT_EQ(pooling->PoolsSettings()[0].OriginalPrefab().RuntimeKey(), "tmpl_bullet_s");
    EXPECT_EQ(pooling->PoolsSettings()[0].InitialAmount(), 120);
}

}  // namespace
