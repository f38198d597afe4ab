/*
 * Credits one collected coin or gem to the loot manager and to an inventory slot. SetItem has to
 * come before Initialize, which looks the slot up by that item, and OverrideAmount after it, since
 * Initialize puts the amount back to 1. The base class then calls Credit, which leads to Claim.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"

#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <cmath>

namespace fendrel {

namespace {
constexpr Collectible::Motion kResourceMotion{{0.0f, 0.0f, -1.0f}, 0.5f, 1.0f, 0.1f};
}

ResourceItem::ResourceItem() : Collectible(kResourceMotion) {}

void ResourceItem::Initialize(IFollowingCamera* followingCamera, IUIManager* uiManager, IPool* pool,
                              IStatInitializer* statInitializer, IInventory* inventory,
                              IHapticsService* hapticsService, ILootManager* lootManager) {
    _amount = 1;
    InitializeServices(followingCamera, uiManager, pool, statInitializer, hapticsService);
    _lootManager = lootManager;
    _inventorySlot = inventory != nullptr && _inventoryItem != nullptr
                         ? inventory->GetInventorySlot(*_inventoryItem)
                         : nullptr;
}

void ResourceItem::Claim() {
    int32_t amount = _amount;
    if (!_isGem && _lootManager != nullptr) {
        amount = static_cast<int32_t>(
            std::floor(_lootManager->GetCoinProgressMultiplier() * static_cast<float>(_amount)));
    }
    if (_lootManager != nullptr) {
        _lootManager->AddTempLootItem(_inventoryItem, amount);
    }
    // An item the main inventory has no slot for still counts in the run's tally.
    if (_inventorySlot != nullptr) {
        _inventorySlot->AddAmount(amount);
    }
}

}  // namespace fendrel
