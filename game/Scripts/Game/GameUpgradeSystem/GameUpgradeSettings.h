#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/StatSystem/StatId.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <cstdint>
#include <limits>
#include <string>

namespace fendrel {

// One coin-bought upgrade of a stat for the current mission: its value by level and its price by
// level, mission and chapter.
class GameUpgradeSettings final : public engine::SettingsAsset {
public:
    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const engine::ui::Sprite* Icon() const { return _icon.get(); }
    // Purchases per level; 0 or less: every purchase is a level.
    int32_t RequiredSteps() const { return _requiredSteps; }
    bool RequiredInitial() const { return _requiredInitial; }
    const InventoryItem* CoinItem() const { return _coinItem; }
    StatId StatReference() const { return _statReference; }
    int32_t MaxLevel() const { return _maxLevel; }
    int64_t MaxValue() const { return _maxValue; }

    // The stat value at the level.
    float GetValueFor(int32_t level) const;
    // The extra value at the level; 0 without the additional progression.
    float GetAdditionalValueFor(int32_t level) const;
    // chapter part + (mission part + level part), summed in single precision and truncated (the
    // optional parts count 0 when absent).
    int32_t GetCoinPrice(int32_t level, int32_t mission, int32_t chapter) const;

    void Validate(engine::ValidationContext& context) const override;

private:
    std::string _id;
    std::string _title;
    engine::ui::SpritePtr _icon;
    int32_t _requiredSteps = 0;
    bool _requiredInitial = false;
    const InventoryItem* _coinItem = nullptr;
    const Progression* _priceCoinsProgression = nullptr;
    StatId _statReference = StatId::None;
    int32_t _maxLevel = 10;
    int64_t _maxValue = std::numeric_limits<int64_t>::max();
    const Progression* _upgradeProgression = nullptr;
    const Progression* _additionalProgression = nullptr;
    const Progression* _missionPriceCoinsProgression = nullptr;
    const Progression* _chapterPriceCoinsProgression = nullptr;
    ENGINE_SETTINGS_FIELDS(GameUpgradeSettings, _id, _icon, _title, _requiredSteps, _requiredInitial,
                           _coinItem, _priceCoinsProgression, _statReference, _maxLevel, _maxValue,
                           _upgradeProgression, _additionalProgression, _missionPriceCoinsProgression,
                           _chapterPriceCoinsProgression)
};

}  // namespace fendrel
