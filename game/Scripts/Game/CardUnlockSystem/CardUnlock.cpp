/*
 * Checks an unlock entry and reports each broken rule under the owner's field name, such as
 * "unlock._buyPrice" for the field "unlock". Both items are required even for an entry unlocked by
 * default, and zero passes for the count and the price.
 */
#include "game/Scripts/Game/CardUnlockSystem/CardUnlock.h"

#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <string>

namespace fendrel {

void CardUnlock::Validate(engine::ValidationContext& context, std::string_view field) const {
    const std::string prefix = std::string(field) + ".";
    context.Require(_cardItem != nullptr, prefix + "_cardItem", "is set");
    context.Require(_buyCurrency != nullptr, prefix + "_buyCurrency", "is set");
    context.Require(_cardsRequiredToUnlock >= 0, prefix + "_cardsRequiredToUnlock", "is not negative");
    context.Require(_buyPrice >= 0, prefix + "_buyPrice", "is not negative");
}

}  // namespace fendrel
