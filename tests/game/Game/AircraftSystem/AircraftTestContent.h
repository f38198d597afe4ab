/*
 * Builds settings documents as text, so a test states just the values it cares about and takes
 * defaults for the rest. A spec is turned into one aircraft entry, and a roster entry then refers
 * to such entries by content key. Strings are pasted in without escaping, so ids and keys must not
 * contain quotes or backslashes.
 */
#pragma once
// Aircraft settings JSON for the aircraft and stat tests.
#include "tests/game/Support/MetaGameFixture.h"

#include <string>
#include <vector>

namespace fendreltest {

// Meant for designated initializers, which must follow the order of the fields. The prices and
// stats are ready JSON fragments, not plain text. At level 1 the stats come to Damage 3, FireRate
// 100, Range 100 and Income 1.
struct AircraftSpec {
    std::string id = "";
    int order = 1;
    bool unlocking = false;
    bool unlocked = false;
    bool equipped = false;
    int required = 25;
    int maxLevel = 10;
    std::string cardPrice = Linear(5, 0);   // 10 cards for level 2
    std::string coinPrice = Linear(50, 0);  // 100 coins for level 2
    // Stats: Damage 0.5 L + 2.5, FireRate 10 L + 90, Range 5 L + 95, Income 0.02 L + 0.98.
    std::string stats = R"([
        {"Key": "Damage", "Value": {"_baseValue": 1, "Progression": )" +
                        Linear(0.5f, 2.5f) + R"(}},
        {"Key": "FireRate", "Value": {"Progression": )" +
                        Linear(10, 90) + R"(}},
        {"Key": "Range", "Value": {"Progression": )" +
                        Linear(5, 95) + R"(}},
        {"Key": "Income", "Value": {"Progression": )" +
                        Linear(0.02f, 0.98f) + R"(}}])";
};

// The id doubles as the title. Fragments go in unquoted, and the last two braces close the upgrade
// block and the document.
inline std::string AircraftJson(const AircraftSpec& s) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return std::string(R"({"$type": "AircraftSettings", "_id": ")") + s.id + R"(", "_title": ")" + s.id +
           R"(", "_equippedByDefault": )" + flag(s.equipped) + R"(,
        "_unlock": {"_isUnlockingByDefault": )" +
           flag(s.unlocking) + R"(, "_isUnlockedByDefault": )" + flag(s.unlocked) +
           R"(, "_cardItem": "item_card_plane_unlock", "_buyCurrency": "item_gem",
                    "_cardsRequiredToUnlock": )" +
           std::to_string(s.required) + R"(, "_unlockOrder": )" + std::to_string(s.order) + R"(},
        "_upgrade": {"_maxLevel": )" +
           std::to_string(s.maxLevel) +
           R"(, "_cardItem": "item_card_plane", "_coinItem": "item_coin",
                     "_priceCardsProgression": )" +
           s.cardPrice + R"(, "_priceCoinsProgression": )" + s.coinPrice + R"(, "_statsProgress": )" +
           s.stats + "}}";
}

inline std::string RosterJson(const std::vector<std::string>& keys) {
    std::string json = R"({"$type": "AircraftSettingsContainer", "_aircraftSettings": [)";
    for (size_t i = 0; i < keys.size(); ++i) {
        // The separator goes before each key but the first, so an empty list gives a valid empty
        // array. Repeated keys are kept.
        json += (i ? ", \"" : "\"") + keys[i] + "\"";
    }
    return json + "]}";
}

}  // namespace fendreltest
