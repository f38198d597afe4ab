/*
 * Builds the JSON that skill tests load as settings: a single skill, a container that lists skills
 * by key, and the shared assets a skill refers to by name. Values from a small spec are pasted
 * into otherwise fixed text, so a test states just the fields it cares about. References between
 * assets are plain strings, so the keys written in the skill text and the keys the fixture
 * registers have to stay equal.
 */
#pragma once
// Skill settings JSON for the skill tests.
#include "tests/game/Support/MetaGameFixture.h"

#include <string>
#include <vector>

namespace fendreltest {

struct SkillSpec {
    std::string id = "";
    int order = 1;
    bool unlocking = false;
    bool unlocked = false;
    bool locked = false;
    int required = 10;
    // Both prices hold JSON text rather than numbers and are pasted in without quotes, so each
    // must be one complete JSON value. At level 1 the default 4 L - 4 gives 0.
    std::string cardPrice = Linear(4, -4);    // 4, 8, 12 ... at levels 2, 3, 4 ...
    std::string coinPrice = Linear(60, -60);  // 60, 120 ... at levels 2, 3 ...
};

// The id is pasted in unescaped, as key and as title, so it must not contain a quote or a
// backslash. The upgrade groups are the same for each spec; the third lists a set before an add on
// the same stat.
inline std::string SkillJson(const SkillSpec& s) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return std::string(R"({"$type": "SkillSettings", "_id": ")") + s.id + R"(", "_title": ")" + s.id +
           R"(", "_rarity": "rarities", "_colorPalette": "palette",
        "_unlock": {"_isUnlockingByDefault": )" +
           flag(s.unlocking) + R"(, "_isUnlockedByDefault": )" + flag(s.unlocked) +
           R"(, "_isCompletelyLocked": )" + flag(s.locked) +
           R"(, "_cardItem": "item_card_skill_unlock", "_buyCurrency": "item_gem", "_cardsRequiredToUnlock": )" +
           std::to_string(s.required) + R"(, "_unlockOrder": )" + std::to_string(s.order) + R"(},
        "_upgrade": {"_maxLevel": 7, "_cardItem": "item_card_skill", "_coinItem": "item_coin",
                     "_priceCardsProgression": )" +
           s.cardPrice + R"(, "_priceCoinsProgression": )" + s.coinPrice +
           R"(,
                     "_skillUpgradeGroups": [
            {"Title": "Lv.1", "Description": "Damage <color=%UP%>+{0}</color>", "SkillUpgrades": [
                {"$type": "StatSkillUpgrade", "_statId": "Damage", "_value": 2, "_statOperation": "op_add"}]},
            {"Title": "Lv.2", "Description": "Damage <color=%UP%>+{0}</color>, range {1}", "SkillUpgrades": [
                {"$type": "StatSkillUpgrade", "_statId": "Damage", "_value": 3, "_statOperation": "op_mul"},
                {"$type": "StatSkillUpgrade", "_statId": "Range", "_value": 7.5, "_statOperation": "op_add"},
                {"$type": "VfxSkillUpgrade", "_assetReference": "vfx_spark"}]},
            {"Title": "Lv.3", "Description": "Damage set", "SkillUpgrades": [
                {"$type": "StatSkillUpgrade", "_statId": "Damage", "_value": 1, "_statOperation": "op_set"},
                {"$type": "StatSkillUpgrade", "_statId": "Damage", "_value": 4, "_statOperation": "op_add"}]}
        ]}})";
}

// The assets every skill names besides the items.
class SkillFixture : public MetaGameFixture {
protected:
    // Registers both assets during construction, so they are in place before a test body runs.
    SkillFixture() {
        std::string rarities = R"({"$type": "RaritySettings", "_rarities": [)";
        const char* names[] = {"Common", "Rare", "SuperRare", "Epic", "Mythic", "Legendary", "Chromatic"};
        for (int i = 0; i < 7; ++i) {
            rarities +=
                std::string(i ? "," : "") + R"({"Key": ")" + names[i] +
                R"(", "Value": {"Chance": 10, "Color": "#FFFFFF", "Gradient": ["#FFFFFF", "#000000"]}})";
        }
        AddSettings("rarities", rarities + "]}");
        AddSettings("palette", R"({"$type": "TextColorPalette", "_colorStringPairs": [
            {"ColorString": "%UP%", "Color": "#4ADE80"}]})");
    }
};

// Keys a and b give ["a", "b"], and an empty list gives a valid empty array.
inline std::string ContainerJson(const std::vector<std::string>& keys) {
    std::string json = R"({"$type": "SkillsContainer", "_skills": [)";
    for (size_t i = 0; i < keys.size(); ++i) {
        json += (i ? ", \"" : "\"") + keys[i] + "\"";
    }
    return json + "]}";
}

}  // namespace fendreltest
