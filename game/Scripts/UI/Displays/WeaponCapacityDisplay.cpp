/*
 * Turns a capacity amount into a level, the next level and a bar fill, from two sources. On
 * Initialize and after each purchase of the watched upgrade, UpdateView takes the upgrade's total
 * value and walks it down level by level. While the object is active, changes of the Capacity stat
 * bring the level and the progress ready-made instead. Both paths end in Show, which reads
 * _upgradeSettings unchecked, so each caller tests it first.
 */
#include "game/Scripts/UI/Displays/WeaponCapacityDisplay.h"

#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

#include <limits>

namespace fendrel {

void WeaponCapacityDisplay::Initialize(IGameUpgradeInitializer& gameUpgradeInitializer,
                                       IStatInitializer& statInitializer) {
    // Initialize may run again: the old subscriptions end before the pointers that their handlers
    // read are replaced.
    OnDestroy();
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _statInitializer = &statInitializer;
    // Cleared before the lookup, so that settings from an earlier Initialize cannot survive one
    // that finds nothing. While this is null, both update paths return early.
    _upgradeSettings = nullptr;
    gameUpgradeInitializer.TryGetSettingsByStat(StatId::Capacity, _upgradeSettings);
    _upgraded = gameUpgradeInitializer.OnUpgrade().Subscribe([this](const std::string& id) {
        if (_upgradeSettings != nullptr && id == _upgradeSettings->Id()) {
            UpdateView();
        }
    });
    _statChanged = statInitializer.OnStatChanged().Subscribe([this](StatId id) { OnStatChanged(id); });
    UpdateView();
}

void WeaponCapacityDisplay::OnDestroy() {
    _upgraded.Unsubscribe();
    _statChanged.Unsubscribe();
}

engine::ui::RectTransform* WeaponCapacityDisplay::Handle() const {
    engine::ui::Slider* slider = _parts.slider.Get();
    return slider != nullptr ? slider->HandleRect() : nullptr;
}

engine::ui::RectTransform* WeaponCapacityDisplay::LayoutRect() const {
    return dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
}

WeaponCapacityDisplay::Walk WeaponCapacityDisplay::WalkLevels(const GameUpgradeSettings& settings,
                                                              float value) {
    Walk walk;
    walk.left = value;
    while (walk.levels < settings.MaxValue()) {
        // With a value of 25 and steps that need 10 each, `left` goes 25, 15, 5 and the walk stops
        // before -5: two levels, 5 left over. A remainder of exactly 0 still counts as a bought
        // level.
        const float left = walk.left - settings.GetAdditionalValueFor(walk.levels + 1);
        if (left < 0.0f) {
            break;
        }
        walk.left = left;
        ++walk.levels;
        // Steps that need nothing never bring `left` below zero, so without this cap the loop
        // would run all the way to MaxValue().
        if (walk.levels >= MaxSteps) {
            break;
        }
    }
    return walk;
}

void WeaponCapacityDisplay::UpdateView() {
    if (_upgradeSettings == nullptr) {
        return;
    }
    const UpgradeData* data = _gameUpgradeInitializer->GetUpgradeData(_upgradeSettings->Id());
    // An upgrade with no data yet counts as level 1.
    const float value = _upgradeSettings->GetValueFor(data != nullptr ? data->Level : 1);
    const Walk walk = WalkLevels(*_upgradeSettings, value);
    Show(walk.levels, walk.left > 0.0f ? walk.left : 0.0f);
}

void WeaponCapacityDisplay::OnStatChanged(StatId id) {
    if (id != StatId::Capacity || _upgradeSettings == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const std::shared_ptr<Stat> stat = _statInitializer->GetStat(StatId::Capacity);
    if (stat == nullptr) {
        return;
    }
    Show(engine::Mathf::SaturateToInt32(stat->CurrentValue()), stat->CurrentProgress());
}

void WeaponCapacityDisplay::Show(int32_t level, float fill) {
    // A capacity stat past the int range reads as the largest level; its next one is the same.
    const int32_t nextLevel = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
    // From MaxValue() upward the max label replaces both level labels and the bar is full.
    const bool open = level < _upgradeSettings->MaxValue();
    cardview::Show(_parts.maxLabel.Get(), !open);
    engine::ui::Text* current = _parts.currentLevelLabel.Get();
    engine::ui::Text* next = _parts.nextLevelLabel.Get();
    cardview::Show(current != nullptr ? &current->GetGameObject() : nullptr, open);
    cardview::Show(next != nullptr ? &next->GetGameObject() : nullptr, open);
    cardview::SetText(current, engine::FormatInt(level));
    // Widened before the addition, so the largest level cannot overflow.
    cardview::SetText(next, engine::FormatInt(static_cast<int64_t>(level) + 1));
    // An upgrade without an additional progression needs nothing toward the next level: no fill.
    const float fillValue =
        open ? cardview::Ratio(fill, _upgradeSettings->GetAdditionalValueFor(nextLevel)) : 1.0f;
    cardview::SetValue(_parts.slider.Get(), fillValue);
}

}  // namespace fendrel
