#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"

#include <limits>
#include <string>

namespace fendrel {

namespace {

// max - current and -current, saturated: a damaged record may hold any value, and the sums the
// rules are stated in would wrap for amounts near the 64-bit limits.
int64_t Room(int64_t current, int64_t max) {
    int64_t room = 0;
    if (__builtin_sub_overflow(max, current, &room)) {
        return current < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return room;
}
int64_t Negated(int64_t current) {
    return current == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -current;
}

}  // namespace

int64_t ClipAmountChange(int64_t current, int64_t max, int64_t amount) {
    if (amount > 0) {
        // A slot above its max (after a lowered maximum) has a negative room: it drops to max.
        const int64_t room = Room(current, max);
        return room < amount ? room : amount;
    }
    // "current + amount > 0", asked without forming the sum.
    const int64_t floor = Negated(current);
    return amount > floor ? amount : floor;
}

void InventorySlot::AddAmount(int64_t amount) {
    if (amount == 0) {
        return;
    }
    const int64_t applied = ClipAmountChange(_currentAmount, _maxAmount, amount);
    int64_t next = 0;
    if (__builtin_add_overflow(_currentAmount, applied, &next)) {
        next = applied < 0 ? 0 : std::numeric_limits<int64_t>::max();
    }
    if (next < 0) {
        next = 0;
    }
    _currentAmount = next;
    if (_inventorySlotData != nullptr) {
        _inventorySlotData->CurrentAmount = next;
    }
    AmountChanged.Invoke(next);
}

bool InventorySlot::CanFit(const ItemTransfer& transfer) const {
    if (transfer.InventoryItem() != _inventoryItem) {
        return false;
    }
    const int64_t amount = transfer.Amount();
    if (amount < 0) {
        // current + amount >= 0, without the sum.
        return amount >= Negated(_currentAmount);
    }
    // current + amount <= max would overflow for large amounts; the room cannot.
    return amount <= Room(_currentAmount, _maxAmount);
}

void InventorySlot::Clear(bool notify) {
    _currentAmount = 0;
    if (_inventorySlotData != nullptr) {
        _inventorySlotData->CurrentAmount = 0;
    }
    if (notify) {
        AmountChanged.Invoke(0);
    }
}

void InventorySlot::UpdateMaxAmount(int64_t maxAmount) {
    _maxAmount = maxAmount;
    if (_inventorySlotData != nullptr) {
        _inventorySlotData->MaxAmount = maxAmount;
    }
    MaxAmountChanged.Invoke(maxAmount);
}

void InventorySlot::LoadData(InventoryData& inventoryData) {
    const std::string& id = _inventoryItem != nullptr ? _inventoryItem->Id() : std::string();
    for (InventorySlotData& record : inventoryData.SlotsDatas) {
        if (record.Id == id) {
            _inventorySlotData = &record;
            _currentAmount = record.CurrentAmount;
            _maxAmount = record.MaxAmount;
            return;
        }
    }
    inventoryData.SlotsDatas.emplace_back(id, _currentAmount, _maxAmount);
    _inventorySlotData = &inventoryData.SlotsDatas.back();
}

}  // namespace fendrel
