#pragma once
// One slot of the main inventory: an amount of one item, clipped to [0, max] on every change and
// written through to its saved record at once. Authored with its item and maximum; bound to the
// saved record when the inventory is initialised.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "game/Scripts/Data/InventoringData/InventoryData.h"
#include "game/Scripts/Data/InventoringData/InventorySlotData.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <cstdint>
#include <limits>

namespace fendrel {

class ItemTransfer;

class InventorySlot {
public:
    InventorySlot() = default;
    InventorySlot(const fendrel::InventoryItem* item, int64_t maxAmount = std::numeric_limits<int64_t>::max(),
                  int64_t currentAmount = 0)
        : _inventoryItem(item), _maxAmount(maxAmount), _currentAmount(currentAmount) {}
    InventorySlot(InventorySlot&&) = default;
    InventorySlot& operator=(InventorySlot&&) = default;

    const fendrel::InventoryItem* InventoryItem() const { return _inventoryItem; }
    int64_t CurrentAmount() const { return _currentAmount; }
    int64_t MaxAmount() const { return _maxAmount; }
    // The bound saved record; null before the inventory is initialised.
    const InventorySlotData* SlotData() const { return _inventorySlotData; }

    // Clips the change to the slot's range, writes the result through and raises AmountChanged
    // (for every non-zero amount, also when the clipped change is zero).
    void AddAmount(int64_t amount);
    // False for another item object; otherwise whether the whole amount fits.
    bool CanFit(const ItemTransfer& transfer) const;
    void Clear(bool notify = true);
    // The current amount is not clamped to the new maximum; the next addition is.
    void UpdateMaxAmount(int64_t maxAmount);
    bool IsEmpty() const { return _currentAmount <= 0; }
    // Binds the slot to its record in `inventoryData` (made from the slot when missing). Raises nothing.
    void LoadData(InventoryData& inventoryData);

    engine::Event<int64_t> AmountChanged;
    engine::Event<int64_t> MaxAmountChanged;

private:
    const fendrel::InventoryItem* _inventoryItem = nullptr;
    int64_t _maxAmount = std::numeric_limits<int64_t>::max();
    int64_t _currentAmount = 0;
    InventorySlotData* _inventorySlotData = nullptr;
    ENGINE_SETTINGS_FIELDS(InventorySlot, _inventoryItem, _maxAmount, _currentAmount)
};

// The clipped change of `amount` on a slot holding `current` of at most `max` (shared with the
// unsaved slots): never below 0, never above max, and a slot above its max drops to it on any
// addition. Written so that no intermediate sum overflows.
int64_t ClipAmountChange(int64_t current, int64_t max, int64_t amount);

}  // namespace fendrel
