#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"

#include <string>

namespace fendrel {

void DailyRewardSettings::Validate(engine::ValidationContext& context) const {
    // A key below an earlier one makes a later entry due before an earlier one; the claimed counter
    // then skips one box and pays another twice.
    bool first = true;
    int32_t previous = 0;
    for (const auto& pair : _lootBoxRewards.List()) {
        if (!first) {
            context.Require(pair.Key > previous, "_lootBoxRewards",
                            "keys must ascend (" + std::to_string(pair.Key) + " follows " +
                                std::to_string(previous) + ")");
        }
        context.Require(
            pair.Value >= Rarity::Common && pair.Value <= Rarity::Chromatic, "_lootBoxRewards",
            "the reward of key " + std::to_string(pair.Key) + " is a rarity from Common to Chromatic");
        previous = pair.Key;
        first = false;
    }
}

}  // namespace fendrel
