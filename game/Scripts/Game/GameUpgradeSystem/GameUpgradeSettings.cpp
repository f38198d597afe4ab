#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <string>

namespace fendrel {

namespace {

float ValueOf(const Progression* progression, int32_t level) {
    return progression != nullptr ? progression->GetProgressionValue(level) : 0.0f;
}

// The span of missions and chapters whose prices are checked at load: the authored ones.
constexpr int32_t CheckedMissions = 8;
constexpr int32_t CheckedChapters = 3;
// Far past the levels a mission's coins can buy (upgrades reset with every mission); the bound keeps
// validation, which checks every level's price, quick whatever the content says.
constexpr int32_t MaxLevelLimit = 10000;
// The stat build counts at most this many capacity levels.
constexpr int64_t CapacityLevelLimit = 1000;

}  // namespace

float GameUpgradeSettings::GetValueFor(int32_t level) const {
    return ValueOf(_upgradeProgression, level);
}

float GameUpgradeSettings::GetAdditionalValueFor(int32_t level) const {
    return ValueOf(_additionalProgression, level);
}

int32_t GameUpgradeSettings::GetCoinPrice(int32_t level, int32_t mission, int32_t chapter) const {
    const float m = ValueOf(_missionPriceCoinsProgression, mission);
    const float c = ValueOf(_chapterPriceCoinsProgression, chapter);
    const float p = ValueOf(_priceCoinsProgression, level);
    const float price = c + (m + p);
    return engine::SaturateCast<int32_t>(price);
}

void GameUpgradeSettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
    context.Require(_coinItem != nullptr, "_coinItem", "is set");
    const bool priced =
        context.Require(_priceCoinsProgression != nullptr, "_priceCoinsProgression", "is set");
    context.Require(_upgradeProgression != nullptr, "_upgradeProgression", "is set");
    context.Require(_statReference != StatId::None && _statReference != StatId::Power, "_statReference",
                    "names a stat an upgrade can raise");
    context.Require(_maxLevel >= 1, "_maxLevel", "is at least 1");
    const int32_t checkedLevels = std::min(_maxLevel, MaxLevelLimit);
    context.Require(_maxLevel <= MaxLevelLimit, "_maxLevel", "is at most " + std::to_string(MaxLevelLimit));
    if (priced) {
        bool ok = true;
        for (int32_t level = 2; ok && level <= checkedLevels; ++level) {
            for (int32_t chapter = 1; ok && chapter <= CheckedChapters; ++chapter) {
                for (int32_t mission = 1; ok && mission <= CheckedMissions; ++mission) {
                    const float m = ValueOf(_missionPriceCoinsProgression, mission);
                    const float c = ValueOf(_chapterPriceCoinsProgression, chapter);
                    const float p = ValueOf(_priceCoinsProgression, level);
                    const float price = c + (m + p);
                    ok = context.Require(price >= 0.0f && price < 2147483648.0f, "_priceCoinsProgression",
                                         "prices level " + std::to_string(level) + " in mission " +
                                             std::to_string(mission) + " of chapter " +
                                             std::to_string(chapter) + " within 0 and 2147483647 coins");
                }
            }
        }
    }
    // Gates read the weapon upgrade's value as a weapon level.
    if (_statReference == StatId::Weapon && _upgradeProgression != nullptr) {
        for (int32_t level = 1; level <= checkedLevels; ++level) {
            if (!context.Require(
                    GetValueFor(level) == static_cast<float>(level), "_upgradeProgression",
                    "gives the level itself for a Weapon upgrade (level " + std::to_string(level) + ")")) {
                break;
            }
        }
    }
    // The capacity build divides the upgrade's value into levels by these needs.
    if (_statReference == StatId::Capacity) {
        const int64_t last = std::min(_maxValue, CapacityLevelLimit);
        for (int64_t level = 1; level <= last; ++level) {
            if (!context.Require(GetAdditionalValueFor(static_cast<int32_t>(level)) > 0.0f,
                                 "_additionalProgression",
                                 "is above 0 at capacity level " + std::to_string(level))) {
                break;
            }
        }
    }
}

}  // namespace fendrel
