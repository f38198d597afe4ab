#pragma once
// A generic coin-bought upgrade: its level lives in the saved record; its price and value come from
// two progressions of the level. Live between Initialize and DeInitialize.
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Event.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <cstdint>
#include <string>

namespace fendrel {

class IInventory;
class InventorySlot;
struct UpgradeData;
struct UpgradesData;

class Upgrade final : public engine::SettingsAsset {
public:
    void Initialize(IInventory& playerInventory, UpgradesData& upgradesData);
    void DeInitialize();
    // Buys the next level with the pay item; nothing at the maximum or when it cannot be bought.
    void IncrementLevel();
    void IncrementLevelForFree();

    int32_t CurrentLevel() const { return _currentLevel; }
    bool CanBeBought() const { return _canBeBought; }
    int32_t CurrentPrice() const { return _currentPrice; }
    float CurrentValue() const { return _currentValue; }
    bool IsMaxed() const { return _isMaxed; }
    const std::string& Title() const { return _title; }
    const std::string& ValuePrefix() const { return _valuePrefix; }
    const engine::ui::Sprite* Icon() const { return _icon.get(); }
    const engine::ui::Sprite* CurrencyIcon() const {
        return _itemToPayWith != nullptr ? _itemToPayWith->Icon() : nullptr;
    }
    int32_t Id() const { return _id; }

    engine::Event<Upgrade&> LevelIncremented;
    engine::Event<Upgrade&> AvailabilityChanged;
    engine::Event<Upgrade&> ValuesUpdated;

    // Has a pay item and both progressions; the maximum level is at least 1.
    void Validate(engine::ValidationContext& context) const override;

private:
    float ValueForLevel(int32_t level) const;
    void RefreshValues();
    void EvaluateAvailability();
    void DebugPriceAndValue() const;

    int32_t _id = 0;
    std::string _title;
    std::string _valuePrefix;
    engine::ui::SpritePtr _icon;
    const InventoryItem* _itemToPayWith = nullptr;
    int32_t _maxLevel = 1000;
    const Progression* _priceProgressionFormula = nullptr;
    const Progression* _valueProgressionFormula = nullptr;

    int32_t _currentLevel = 0;
    int32_t _currentPrice = 0;
    float _currentValue = 0.0f;
    bool _canBeBought = false;
    bool _isMaxed = false;
    UpgradeData* _upgradeData = nullptr;
    InventorySlot* _payInventorySlot = nullptr;
    engine::Subscription _payAmountChanged;

    ENGINE_SETTINGS_FIELDS(Upgrade, _id, _title, _valuePrefix, _icon, _itemToPayWith, _maxLevel,
                           _priceProgressionFormula, _valueProgressionFormula)
};

}  // namespace fendrel
