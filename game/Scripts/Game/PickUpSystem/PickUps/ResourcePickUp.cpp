/*
 * Looks up the slot of its item once during set-up and adds to it on collection.
 */
#include "game/Scripts/Game/PickUpSystem/PickUps/ResourcePickUp.h"

#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

void ResourcePickUp::PostInitialize() {
    IInventory* inventory = Inventory();
    _inventorySlot = inventory != nullptr && _inventoryItem != nullptr
                         ? inventory->GetInventorySlot(*_inventoryItem)
                         : nullptr;
}

void ResourcePickUp::Collected(Player&) {
    // Without an inventory or an item the slot stays null and collection adds nothing.
    if (_inventorySlot != nullptr) {
        _inventorySlot->AddAmount(1);
    }
}

}  // namespace fendrel
