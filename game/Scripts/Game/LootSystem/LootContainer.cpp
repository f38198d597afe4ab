/*
 * Checks the authored loot lines one by one; an empty list passes, and so does an amount of zero.
 */
#include "game/Scripts/Game/LootSystem/LootContainer.h"

namespace fendrel {

void LootContainer::Validate(engine::ValidationContext& context) const {
    for (const LootEntry& entry : _items) {
        context.Require(entry.Item != nullptr, "_items", "every entry names an item");
        context.Require(entry.Amount >= 0, "_items", "no entry pays a negative amount");
    }
}

}  // namespace fendrel
