#pragma once
// How an aircraft or a skill is unlocked: by default, by collecting unlock cards (one collectible
// at a time, in unlock order), or by buying it. Authored inline in the aircraft and skill settings.
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <cstdint>
#include <string_view>

namespace fendrel {

class CardUnlock {
public:
    bool IsUnlockingByDefault() const { return _isUnlockingByDefault; }
    bool IsUnlockedByDefault() const { return _isUnlockedByDefault; }
    bool IsCompletelyLocked() const { return _isCompletelyLocked; }
    const InventoryItem* CardItem() const { return _cardItem; }
    int32_t CardsRequiredToUnlock() const { return _cardsRequiredToUnlock; }
    int32_t UnlockOrder() const { return _unlockOrder; }
    const InventoryItem* BuyCurrency() const { return _buyCurrency; }
    int32_t BuyPrice() const { return _buyPrice; }

    // The owner's rules for its `field`: the items are set, the counts and the price not negative.
    void Validate(engine::ValidationContext& context, std::string_view field) const;

private:
    bool _isUnlockingByDefault = false;
    bool _isUnlockedByDefault = false;
    bool _isCompletelyLocked = false;
    const InventoryItem* _cardItem = nullptr;
    int32_t _cardsRequiredToUnlock = 0;
    int32_t _unlockOrder = 0;
    const InventoryItem* _buyCurrency = nullptr;
    int32_t _buyPrice = 1500;
    ENGINE_SETTINGS_FIELDS(CardUnlock, _isUnlockingByDefault, _isUnlockedByDefault, _isCompletelyLocked,
                           _cardItem, _cardsRequiredToUnlock, _unlockOrder, _buyCurrency, _buyPrice)
};

}  // namespace fendrel
