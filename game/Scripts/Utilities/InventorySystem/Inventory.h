#pragma once
// The main inventory: a project-wide component whose authored slots are bound to the saved record
// once, at start-up. Reads and subscriptions may come earlier; amounts change only after binding.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <string>
#include <vector>

namespace fendrel {

struct InventoryData;

class Inventory final : public engine::Component, public IInventory {
public:
    void Construct(ISaveLoadService& saveLoadService);

    // Scene data: the inventory's saved id and its slots in their order.
    void SetInventoryId(std::string inventoryId) { _inventoryId = std::move(inventoryId); }
    void SetSlots(std::vector<InventorySlot> slots) { _slots = std::move(slots); }
    const std::string& InventoryId() const { return _inventoryId; }

    bool AddItem(const ItemTransfer& transfer) override;
    InventorySlot* GetInventorySlot(const InventoryItem& item) override;
    void ClearInventory() override;
    bool CanFit(const ItemTransfer& transfer) override;
    std::vector<InventorySlot>& GetAllSlots() override { return _slots; }
    bool IsEmpty() const override;
    void Initialize() override;

private:
    std::string _inventoryId;
    std::vector<InventorySlot> _slots;
    ISaveLoadService* _saveLoadService = nullptr;
    InventoryData* _inventoryData = nullptr;
    ENGINE_SETTINGS_FIELDS(Inventory, _inventoryId, _slots)
};

}  // namespace fendrel
