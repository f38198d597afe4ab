#pragma once
#include <cstdint>

namespace fendrel {

class InventoryItem;

// An amount of one item on its way into (positive) or out of (negative) an inventory.
class ItemTransfer {
public:
    ItemTransfer(const fendrel::InventoryItem* inventoryItem, int64_t amount)
        : _inventoryItem(inventoryItem), _amount(amount) {}

    const fendrel::InventoryItem* InventoryItem() const { return _inventoryItem; }
    int64_t Amount() const { return _amount; }

private:
    const fendrel::InventoryItem* _inventoryItem;
    int64_t _amount;
};

}  // namespace fendrel
