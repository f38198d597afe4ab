/*
 * Writes a complete, consistent set of loot settings into a ContentFolder, which the caller then
 * opens or validates. The records find each other by key: the box maps each rarity to "loot_" plus
 * its name, and every container names the two item keys, so a renamed key has to change on both
 * sides.
 */
#pragma once
// Items, a box with a container per rarity, rarity chances and coin progressions, as JSON.
#include "tests/game/Support/ContentFolder.h"

#include <string>

namespace content_test {

// Only the chance of Rare, index 1, can be chosen; the other six stay at 10. That lets a test tell
// which rarity's chance a roll was compared with.
inline std::string RaritiesJson(float rareChance = 30.0f) {
    std::string json = R"({"$type": "RaritySettings", "_rarities": [)";
    const char* names[] = {"Common", "Rare", "SuperRare", "Epic", "Mythic", "Legendary", "Chromatic"};
    for (int i = 0; i < 7; ++i) {
        const float chance = i == 1 ? rareChance : 10.0f;
        // The comma goes before every entry but the first, since JSON allows none after the last.
        json += std::string(i ? "," : "") + R"({"Key": ")" + names[i] + R"(", "Value": {"Chance": )" +
                std::to_string(chance) + R"(, "Color": "#FFFFFF", "Gradient": ["#FFFFFF", "#000000"]}})";
    }
    return json + "]}";
}

// Coins 100 and gems 2 in every container; the Rare container pays 200 coins.
inline void AddLootContent(ContentFolder& content, float rareChance = 30.0f) {
    content.AddSettings("item_coin", R"({"$type": "InventoryItem", "_id": "item_coin"})");
    content.AddSettings("item_gem", R"({"$type": "InventoryItem", "_id": "item_gem"})");
    content.AddSettings("rarities", RaritiesJson(rareChance));
    const char* names[] = {"Common", "Rare", "SuperRare", "Epic", "Mythic", "Legendary", "Chromatic"};
    std::string box =
        R"({"$type": "LootBox", "_id": "box_supply", "_assetReference": "model_lootbox", "_lootItems": [)";
    for (int i = 0; i < 7; ++i) {
        const std::string key = std::string("loot_") + names[i];
        // Rare pays double, so the coins granted show which container was opened.
        const int coins = i == 1 ? 200 : 100;
        content.AddSettings(
            key,
            R"({"$type": "LootContainer", "_items": [{"Item": "item_coin", "Rarity": "Common", "Amount": )" +
                std::to_string(coins) + R"(}, {"Item": "item_gem", "Rarity": "Common", "Amount": 2}]})");
        box += std::string(i ? "," : "") + R"({"Key": ")" + names[i] + R"(", "Value": ")" + key + R"("})";
    }
    content.AddSettings("box_supply", box + "]}");
    // Chapter 1 gives 1.0 and mission 1 gives 0.5: a multiplier of 1.5.
    content.AddSettings("prog_coin_chapter", R"({"$type": "LinearProgression", "_a": 0.5, "_b": 0.5})");
    content.AddSettings("prog_coin_mission", R"({"$type": "LinearProgression", "_a": 0.05, "_b": 0.45})");
}

}  // namespace content_test
