/*
 * Checks that a loot box's settings have an id and a container for each rarity.
 */
#include "game/Scripts/Game/LootSystem/LootBox.h"

#include <string>

namespace fendrel {

void LootBox::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
    for (Rarity rarity : AllRarities) {
        // Find returns a pointer to the stored pointer, so a missing key and a null container are
        // ruled out separately.
        const LootContainer* const* container = _lootItems.Find(rarity);
        context.Require(container != nullptr && *container != nullptr, "_lootItems",
                        std::string("holds a container for ") + RarityName(rarity));
    }
}

}  // namespace fendrel
