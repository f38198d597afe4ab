/*
 * Requires an id, because saved slot records are matched by it.
 */
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

namespace fendrel {

void InventoryItem::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
}

}  // namespace fendrel
