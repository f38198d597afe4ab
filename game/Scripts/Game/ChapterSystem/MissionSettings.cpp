/*
 * Reports a missing sky, an empty reward list and each faulty reward without stopping at the
 * first. Title and icon have no rule, so they may stay empty.
 */
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"

namespace fendrel {

void MissionSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_skybox != nullptr, "_skybox", "is set");
    context.Require(!_rewards.empty(), "_rewards", "holds at least one reward");
    for (const LootEntry& reward : _rewards) {
        context.Require(reward.Item != nullptr, "_rewards", "every reward names an item");
        context.Require(reward.Amount > 0, "_rewards", "every amount is above 0");
    }
}

}  // namespace fendrel
