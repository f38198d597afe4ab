#pragma once
#include <vector>

namespace fendrel {

class InventoryItem;
class InventorySlot;
class ItemTransfer;

// The main inventory: saved slots of coins, gems and cards, in authored order.
class IInventory {
public:
    virtual ~IInventory() = default;

    // Adds the (clipped) amount to the first slot of that very item object; true when one exists,
    // also when clipping left the amount unchanged.
    virtual bool AddItem(const ItemTransfer& transfer) = 0;
    // The first slot whose item has the same Id text; null when none.
    virtual InventorySlot* GetInventorySlot(const InventoryItem& item) = 0;
    virtual void ClearInventory() = 0;
    virtual bool CanFit(const ItemTransfer& transfer) = 0;
    // The slots themselves, live, in authored order.
    virtual std::vector<InventorySlot>& GetAllSlots() = 0;
    virtual bool IsEmpty() const = 0;
    // Binds the inventory and its slots to the saved record.
    virtual void Initialize() = 0;
};

}  // namespace fendrel
