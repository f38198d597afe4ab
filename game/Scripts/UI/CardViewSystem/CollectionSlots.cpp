/*
 * Looks up the inventory slots behind an upgrade's card and coin items and an unlock's currency;
 * an item that is not set gives a null slot, which Listen skips.
 */
#include "game/Scripts/UI/CardViewSystem/CollectionSlots.h"

#include "game/Scripts/Game/CardUnlockSystem/CardUnlock.h"
#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"

namespace fendrel {

namespace {
InventorySlot* SlotOf(IInventory& inventory, const InventoryItem* item) {
    return item != nullptr ? inventory.GetInventorySlot(*item) : nullptr;
}
}  // namespace

// Listen has to follow, since subscriptions made earlier stay on the former slots.
void CollectionSlots::Bind(IInventory& inventory, const CardUpgrade& upgrade, const CardUnlock& unlock) {
    cards = SlotOf(inventory, upgrade.CardItem());
    coins = SlotOf(inventory, upgrade.CoinItem());
    gems = SlotOf(inventory, unlock.BuyCurrency());
}

}  // namespace fendrel
