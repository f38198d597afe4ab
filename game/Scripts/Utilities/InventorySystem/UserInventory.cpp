/*
 * Finds a slot by item id, creating an empty one on a miss, so asking always yields a slot.
 */
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"

namespace fendrel {

TransientItemSlot& UserInventory::GetSlot(const std::string& id) {
    auto it = _slots.find(id);
    if (it == _slots.end()) {
        it = _slots.emplace(id, TransientItemSlot(id)).first;
    }
    return it->second;
}

}  // namespace fendrel
