/*
 * Ties an upgrade to its saved record and to the inventory slot that pays for it. The record holds
 * the level; price, value and availability are caches that RefreshValues derives from it.
 * Initialize must come first, since both increment methods do nothing without a record. Changes in
 * the slot's amount re-evaluate availability only, while a level change refreshes everything and
 * then raises LevelIncremented.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Upgrade.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

void Upgrade::Initialize(IInventory& playerInventory, UpgradesData& upgradesData) {
    // Records store their id as text, so an _id of 7 matches "7".
    const std::string id = std::to_string(_id);
    _upgradeData = nullptr;
    for (UpgradeData& record : upgradesData.UpgradeDatas) {
        if (record.Id == id) {
            _upgradeData = &record;
            break;
        }
    }
    if (_upgradeData == nullptr) {
        _upgradeData = &upgradesData.UpgradeDatas.emplace_back(id);
    }
    _payAmountChanged = engine::Subscription();
    _payInventorySlot =
        _itemToPayWith != nullptr ? playerInventory.GetInventorySlot(*_itemToPayWith) : nullptr;
    if (_payInventorySlot != nullptr) {
        _payAmountChanged =
            _payInventorySlot->AmountChanged.Subscribe([this](int64_t) { EvaluateAvailability(); });
    } else {
        // Without a slot to pay from the upgrade shows its values but can never be bought.
        engine::Log::Error("Error. Upgrade {} has no slot for its pay item in the inventory", _id);
    }
    RefreshValues();
}

void Upgrade::DeInitialize() {
    _payAmountChanged = engine::Subscription();
}

// The price cached for the current level buys the next one. At level 3 with price 30, level 4 is
// recorded, 30 is taken, and only then does RefreshValues replace the price with that of level 4.
void Upgrade::IncrementLevel() {
    if (_upgradeData == nullptr || _currentLevel >= _maxLevel || !_canBeBought) {
        return;
    }
    ++_currentLevel;
    // Must precede RefreshValues, which reads the level back from the record.
    _upgradeData->Level = _currentLevel;
    if (_payInventorySlot != nullptr) {
        _payInventorySlot->AddAmount(-static_cast<int64_t>(_currentPrice));
    }
    RefreshValues();
    LevelIncremented.Invoke(*this);
}

// Skips the availability test and the payment, so it also works without a pay slot; the maximum
// still holds.
void Upgrade::IncrementLevelForFree() {
    if (_upgradeData == nullptr || _currentLevel >= _maxLevel) {
        return;
    }
    ++_currentLevel;
    _upgradeData->Level = _currentLevel;
    RefreshValues();
    LevelIncremented.Invoke(*this);
}

float Upgrade::ValueForLevel(int32_t level) const {
    return _valueProgressionFormula != nullptr ? _valueProgressionFormula->GetProgressionValue(level) : 0.0f;
}

void Upgrade::RefreshValues() {
    _currentLevel = _upgradeData != nullptr ? _upgradeData->Level : 1;
    _isMaxed = _currentLevel >= _maxLevel;
    _currentValue = ValueForLevel(_currentLevel);
    const float price = _priceProgressionFormula != nullptr
                            ? _priceProgressionFormula->GetProgressionValue(_currentLevel)
                            : 0.0f;
    // Half to even through double; a value outside the 32-bit range saturates.
    _currentPrice = engine::Mathf::RoundToInt(price);
    // Needs the new price and _isMaxed, so it follows them. If availability flips,
    // AvailabilityChanged is raised before ValuesUpdated.
    EvaluateAvailability();
    ValuesUpdated.Invoke(*this);
}

// Raises the event only on a flip: at price 100, going from 90 to 100 raises it, going on to 150
// does not.
void Upgrade::EvaluateAvailability() {
    const bool canBuy =
        _payInventorySlot != nullptr && _payInventorySlot->CurrentAmount() >= _currentPrice && !_isMaxed;
    if (canBuy != _canBeBought) {
        _canBeBought = canBuy;
        AvailabilityChanged.Invoke(*this);
    }
}

void Upgrade::DebugPriceAndValue() const {
    engine::Log::Info("Level: {}, Price: {}, Value: {}", _currentLevel, _currentPrice, _currentValue);
}

// At run time a missing item or formula only means no purchase, or a price or value of 0; here it
// fails the check.
void Upgrade::Validate(engine::ValidationContext& context) const {
    context.Require(_itemToPayWith != nullptr, "_itemToPayWith", "is set");
    context.Require(_priceProgressionFormula != nullptr, "_priceProgressionFormula", "is set");
    context.Require(_valueProgressionFormula != nullptr, "_valueProgressionFormula", "is set");
    context.Require(_maxLevel >= 1, "_maxLevel", "is at least 1");
}

}  // namespace fendrel
