#pragma once
#include "game/Scripts/Game/PickUpSystem/PickUp.h"

namespace fendrel {

class InventoryItem;
class InventorySlot;

// A pick-up worth one unit of an item of the main inventory.
class ResourcePickUp final : public PickUp {
public:
    // Scene data.
    void SetInventoryItem(const InventoryItem* inventoryItem) { _inventoryItem = inventoryItem; }
    const InventoryItem* GetInventoryItem() const { return _inventoryItem; }

protected:
    // An item without a slot in the inventory is worth nothing.
    void Collected(Player& player) override;
    void PostInitialize() override;

private:
    const InventoryItem* _inventoryItem = nullptr;
    InventorySlot* _inventorySlot = nullptr;
};

}  // namespace fendrel
