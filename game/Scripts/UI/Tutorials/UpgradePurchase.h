#pragma once
// Before a tutorial leads to an upgrade it makes sure the player can pay for it.
#include <cstdint>

namespace fendrel {

class CardUpgrade;
class IInventory;

// For the price of `level` + 1: a card or coin slot holding less than its price gets the whole
// price added (not the shortfall); one holding enough keeps its amount.
void TopUpUpgradePrice(IInventory& inventory, const CardUpgrade& upgrade, int32_t level);

}  // namespace fendrel
