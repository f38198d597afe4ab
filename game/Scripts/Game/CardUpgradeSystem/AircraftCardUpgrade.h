#pragma once
#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"
#include "game/Scripts/Game/StatSystem/StatId.h"
#include "game/Scripts/Game/StatSystem/StatProgress.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

namespace fendrel {

// An aircraft's card: its prices and, per stat, a base value and the value by level.
class AircraftCardUpgrade final : public CardUpgrade {
public:
    const SerializableDictionary<StatId, StatProgress>& StatsProgress() const { return _statsProgress; }

    // The stat's progression value at `level`; 0 when the card has no such stat.
    float GetValueFor(StatId statId, int32_t level) const;
    // The stat's base value; 0 when the card has no such stat.
    float GetBaseValueFor(StatId statId) const;

    // The prices' rules, and a progression for every stat listed once.
    void Validate(engine::ValidationContext& context, std::string_view field) const;

private:
    SerializableDictionary<StatId, StatProgress> _statsProgress;
    ENGINE_SETTINGS_FIELDS_BASE(AircraftCardUpgrade, CardUpgrade, _statsProgress)
};

}  // namespace fendrel
