/*
 * Builds the settings JSON for the upgrade tests from a small spec, so a test names only the
 * fields it cares about.
 */
#pragma once
#include "tests/game/Support/MetaGameFixture.h"

#include <string>

namespace fendreltest {

// Tests fill this with designated initializers, which must follow the declaration order, so moving
// a field can stop them compiling. The progressions are JSON text, not numbers.
struct UpgradeSpec {
    std::string id = "";
    std::string stat = "Weapon";
    int steps = 0;
    std::string price = Linear(10, 0);  // 10 coins per level
    std::string value = Linear(1, 0);
    std::string additional = "";  // optional progressions: empty = absent
    std::string missionPrice = "";
    std::string chapterPrice = "";
    long long maxValue = 9223372036854775807LL;
};

// Progressions go in unquoted and nothing is escaped, so each must be complete JSON. An empty
// optional one leaves its key out altogether.
inline std::string UpgradeJson(const UpgradeSpec& s) {
    std::string json = R"({"$type": "GameUpgradeSettings", "_id": ")" + s.id + R"(", "_title": ")" + s.id +
                       R"(", "_coinItem": "item_coin", "_statReference": ")" + s.stat +
                       R"(", "_requiredSteps": )" + std::to_string(s.steps) + R"(, "_maxValue": )" +
                       std::to_string(s.maxValue) + R"(, "_priceCoinsProgression": )" + s.price +
                       R"(, "_upgradeProgression": )" + s.value;
    if (!s.additional.empty()) {
        json += R"(, "_additionalProgression": )" + s.additional;
    }
    if (!s.missionPrice.empty()) {
        json += R"(, "_missionPriceCoinsProgression": )" + s.missionPrice;
    }
    if (!s.chapterPrice.empty()) {
        json += R"(, "_chapterPriceCoinsProgression": )" + s.chapterPrice;
    }
    return json + "}";
}

}  // namespace fendreltest
