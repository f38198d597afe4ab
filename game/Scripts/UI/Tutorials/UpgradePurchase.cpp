/*
 * Raises the card and coin slots so that an upgrade can be bought; a missing item or slot is
 * skipped.
 */
#include "game/Scripts/UI/Tutorials/UpgradePurchase.h"

#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

namespace {

void TopUp(IInventory& inventory, const InventoryItem* item, float price) {
    InventorySlot* slot = item != nullptr ? inventory.GetInventorySlot(*item) : nullptr;
    if (slot == nullptr) {
        return;
    }
    // The cast cuts any fraction. With a price of 100, a slot holding 30 ends at 130, and one
    // holding 100 is left alone.
    const auto amount = static_cast<int64_t>(price);
    if (slot->CurrentAmount() < amount) {
        slot->AddAmount(amount);
    }
}

}  // namespace

void TopUpUpgradePrice(IInventory& inventory, const CardUpgrade& upgrade, int32_t level) {
    TopUp(inventory, upgrade.CardItem(), upgrade.GetCardPrice(level + 1));
    TopUp(inventory, upgrade.CoinItem(), upgrade.GetCoinPrice(level + 1));
}

}  // namespace fendrel
