/*
 * Ties a set of authored slots to one saved record and answers queries by scanning them in order.
 * Construct has to supply the save service before Initialize, which finds the record by inventory
 * id or appends a new one, then has each slot load from it. From then on the slots write their own
 * changes into that record, so the methods here only pick the slot and never touch the saved data.
 */
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"

#include "engine/core/Log.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"

namespace fendrel {

void Inventory::Construct(ISaveLoadService& saveLoadService) {
    _saveLoadService = &saveLoadService;
}

bool Inventory::AddItem(const ItemTransfer& transfer) {
    for (InventorySlot& slot : _slots) {
        // Compares item addresses, while GetInventorySlot compares Id text: two item objects with
        // equal Ids match there but not here.
        if (slot.InventoryItem() == transfer.InventoryItem()) {
            slot.AddAmount(transfer.Amount());
            return true;
        }
    }
    return false;
}

InventorySlot* Inventory::GetInventorySlot(const InventoryItem& item) {
    for (InventorySlot& slot : _slots) {
        if (slot.InventoryItem() != nullptr && slot.InventoryItem()->Id() == item.Id()) {
            return &slot;
        }
    }
    return nullptr;
}

void Inventory::ClearInventory() {
    for (InventorySlot& slot : _slots) {
        // Passing true raises AmountChanged(0) on each slot, including those already empty.
        slot.Clear(true);
    }
}

bool Inventory::CanFit(const ItemTransfer& transfer) {
    if (transfer.InventoryItem() == nullptr) {
        return false;
    }
    const InventorySlot* slot = GetInventorySlot(*transfer.InventoryItem());
    // The slot was found by Id, but its own CanFit also demands the same item object, so a
    // different object with an equal Id is refused.
    return slot != nullptr && slot->CanFit(transfer);
}

bool Inventory::IsEmpty() const {
    for (const InventorySlot& slot : _slots) {
        if (slot.CurrentAmount() > 0) {
            return false;
        }
    }
    return true;
}

void Inventory::Initialize() {
    // A restart from the boot scene starts up again; the slots stay bound to the one record.
    if (_inventoryData != nullptr) {
        return;
    }
    if (_saveLoadService == nullptr) {
        engine::Log::Error("Error. Inventory '{}' is initialised before its save service was injected",
                           _inventoryId);
        return;
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        // A slot without an item is reported but does not stop the binding.
        if (_slots[i].InventoryItem() == nullptr) {
            engine::Log::Error("Error. Inventory '{}' slot {} has no item", _inventoryId, i);
        }
    }
    RecordList<InventoryData>& inventories =
        _saveLoadService->PersistentData().InventoriesDatas.InventoryDatas;
    for (InventoryData& data : inventories) {
        if (data.Id == _inventoryId) {
            _inventoryData = &data;
            for (InventorySlot& slot : _slots) {
                // Where the record already holds the slot's id, the saved amount and maximum
                // replace the authored ones.
                slot.LoadData(data);
            }
            return;
        }
    }
    // Appended first and bound in place: records in the list never move, and the slots keep
    // pointers into it for the rest of the run.
    _inventoryData = &inventories.emplace_back(_inventoryId);
    for (InventorySlot& slot : _slots) {
        slot.LoadData(*_inventoryData);
    }
}

}  // namespace fendrel
