/*
 * Holds four stats with fixed defaults and routes calls by id to the right one through a lookup
 * map. The modifier calls find the stat and hand the work to it, so recalculation and events
 * happen inside Stat. An id outside the four changes nothing and is logged as an error.
 */
#include "game/Scripts/Game/StatSystem/StatController.h"

#include "engine/core/Log.h"
#include "game/Scripts/Game/CardUpgradeSystem/AircraftCardUpgrade.h"

namespace fendrel {

StatController::StatController()
    : _damage(std::make_unique<Stat>(StatId::Damage, 5.0f, true)),
      _fireRate(std::make_unique<Stat>(StatId::FireRate, 500.0f, true)),
      _range(std::make_unique<Stat>(StatId::Range, 500.0f, true)),
      _income(std::make_unique<Stat>(StatId::Income, 0.0f, true)) {
    // The map only borrows the stats; the unique_ptr members own them, so a member must not be
    // replaced without updating its entry here.
    _statDictionary = {{StatId::Damage, _damage.get()},
                       {StatId::FireRate, _fireRate.get()},
                       {StatId::Range, _range.get()},
                       {StatId::Income, _income.get()}};
}

void StatController::Construct(ISaveLoadService& saveLoadService) {
    _saveLoadService = &saveLoadService;
}

Stat* StatController::Find(StatId id) {
    const auto it = _statDictionary.find(id);
    return it != _statDictionary.end() ? it->second : nullptr;
}

void StatController::Initialize(int32_t level, const AircraftCardUpgrade& upgrade) {
    for (auto& [id, stat] : _statDictionary) {
        if (stat->IsStatic()) {
            continue;
        }
        float value = upgrade.GetBaseValueFor(id);
        // The values add up over the levels: at level 3 the result is the base plus the values for
        // 1, 2 and 3. At level 0 or below the loop does not run and the base alone remains.
        for (int32_t l = 1; l <= level; ++l) {
            value += upgrade.GetValueFor(id, l);
        }
        stat->SetValue(value);
    }
}

void StatController::AddStatModifier(StatId id, std::shared_ptr<StatModifier> modifier) {
    if (Stat* stat = Find(id)) {
        stat->AddModifier(std::move(modifier));
        return;
    }
    engine::Log::Error("Stat {} not found!", StatIdName(id));
}

void StatController::RemoveStatModifier(StatId id, const std::shared_ptr<StatModifier>& modifier) {
    // Checked before the lookup, so a null modifier never causes the recalculation and event that
    // Stat::RemoveModifier raises even without a match.
    if (modifier == nullptr) {
        engine::Log::Error("RemoveStatModifier {} modifier is Null!", StatIdName(id));
        return;
    }
    Stat* stat = Find(id);
    if (stat == nullptr) {
        engine::Log::Error("RemoveStatModifier {} not found!", StatIdName(id));
        return;
    }
    stat->RemoveModifier(modifier);
}

void StatController::ResetStatModifiers(StatId id) {
    if (Stat* stat = Find(id)) {
        stat->ClearModifiers();
        return;
    }
    engine::Log::Error("Stat {} not found!", StatIdName(id));
}

}  // namespace fendrel
