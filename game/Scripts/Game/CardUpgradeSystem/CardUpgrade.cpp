/*
 * Looks up upgrade prices in the two progressions and checks that a card's authored data can price
 * the levels on sale. The getters accept a missing progression, while Validate reports it and
 * walks the levels through those same getters.
 */
#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"

#include "engine/assets/SettingsAsset.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fendrel {

float CardUpgrade::GetCardPrice(int32_t level) const {
    return _priceCardsProgression != nullptr ? _priceCardsProgression->GetProgressionValue(level) : 0.0f;
}

float CardUpgrade::GetCoinPrice(int32_t level) const {
    return _priceCoinsProgression != nullptr ? _priceCoinsProgression->GetProgressionValue(level) : 0.0f;
}

void CardUpgrade::Validate(engine::ValidationContext& context, std::string_view field) const {
    const std::string prefix = std::string(field) + ".";
    context.Require(_maxLevel >= 1, prefix + "_maxLevel", "is at least 1");
    context.Require(_maxLevel <= MaxLevelLimit, prefix + "_maxLevel",
                    "is at most " + std::to_string(MaxLevelLimit));
    context.Require(_cardItem != nullptr, prefix + "_cardItem", "is set");
    context.Require(_coinItem != nullptr, prefix + "_coinItem", "is set");
    const bool cards =
        context.Require(_priceCardsProgression != nullptr, prefix + "_priceCardsProgression", "is set");
    const bool coins =
        context.Require(_priceCoinsProgression != nullptr, prefix + "_priceCoinsProgression", "is set");
    // Starts at 2 because level 1 is not bought, so a maximum of 1 checks no prices. With a
    // _maxLevel of 50000, already reported above, the loop still stops at level 10000.
    for (int32_t level = 2; level <= std::min(_maxLevel, MaxLevelLimit); ++level) {
        const std::string at = " at level " + std::to_string(level);
        // isfinite is needed for positive infinity, which would pass the >= 0 test. The first bad
        // level ends the loop, so a broken curve gives one message instead of thousands.
        if (cards && !context.Require(std::isfinite(GetCardPrice(level)) && GetCardPrice(level) >= 0.0f,
                                      prefix + "_priceCardsProgression", "is not negative" + at)) {
            break;
        }
        if (coins && !context.Require(std::isfinite(GetCoinPrice(level)) && GetCoinPrice(level) >= 0.0f,
                                      prefix + "_priceCoinsProgression", "is not negative" + at)) {
            break;
        }
    }
}

}  // namespace fendrel
