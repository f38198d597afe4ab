#pragma once
// The main-inventory slots a collection details view pays from (upgrade cards, coins, unlock
// gems), and the view's listening to them: gems redraw the unlock part, cards and coins the
// progress part.
#include "engine/core/Event.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <cstdint>

namespace fendrel {

class CardUnlock;
class CardUpgrade;

struct CollectionSlots {
    InventorySlot* cards = nullptr;
    InventorySlot* coins = nullptr;
    InventorySlot* gems = nullptr;

    void Bind(IInventory& inventory, const CardUpgrade& upgrade, const CardUnlock& unlock);

    template <class OnGems, class OnPrices>
    void Listen(OnGems onGems, OnPrices onPrices) {
        Drop();
        if (gems != nullptr) {
            _gemsChanged = gems->AmountChanged.Subscribe([onGems](int64_t) { onGems(); });
        }
        if (cards != nullptr) {
            _cardsChanged = cards->AmountChanged.Subscribe([onPrices](int64_t) { onPrices(); });
        }
        if (coins != nullptr) {
            _coinsChanged = coins->AmountChanged.Subscribe([onPrices](int64_t) { onPrices(); });
        }
    }
    void Drop() {
        _cardsChanged = {};
        _coinsChanged = {};
        _gemsChanged = {};
    }

private:
    engine::Subscription _cardsChanged;
    engine::Subscription _coinsChanged;
    engine::Subscription _gemsChanged;
};

}  // namespace fendrel
