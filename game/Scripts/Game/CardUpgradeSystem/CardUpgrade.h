#pragma once
// What raising an aircraft or a skill costs: upgrade cards and coins by level, up to a maximum
// level. Shared by both card kinds and authored inline in their settings. Callers ask for the price
// of level + 1, the level to be bought.
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <cstdint>
#include <string_view>

namespace fendrel {

class CardUpgrade {
public:
    // Far past any authored card level; the bound keeps validation (which checks every level's
    // price) quick whatever the content says.
    static constexpr int32_t MaxLevelLimit = 10000;

    int32_t MaxLevel() const { return _maxLevel; }
    const InventoryItem* CardItem() const { return _cardItem; }
    const InventoryItem* CoinItem() const { return _coinItem; }

    // The progressions' values at `level`; 0 without a progression.
    float GetCardPrice(int32_t level) const;
    float GetCoinPrice(int32_t level) const;

    // The owner's rules for its `field`: items and progressions set, a maximum level from 1 to
    // MaxLevelLimit,
    // and no negative price for the levels that can be bought (2 up to the maximum).
    void Validate(engine::ValidationContext& context, std::string_view field) const;

protected:
    CardUpgrade() = default;
    ~CardUpgrade() = default;
    CardUpgrade(CardUpgrade&&) = default;
    CardUpgrade& operator=(CardUpgrade&&) = default;

private:
    int32_t _maxLevel = 10;
    const InventoryItem* _cardItem = nullptr;
    const InventoryItem* _coinItem = nullptr;
    const Progression* _priceCardsProgression = nullptr;
    const Progression* _priceCoinsProgression = nullptr;
    ENGINE_SETTINGS_FIELDS(CardUpgrade, _maxLevel, _cardItem, _coinItem, _priceCardsProgression,
                           _priceCoinsProgression)
};

}  // namespace fendrel
