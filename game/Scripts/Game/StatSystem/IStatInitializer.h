#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fendrel {

class Stat;
struct StatModifier;

// The level's stats (damage, fire rate, range, income, capacity, count, power), rebuilt from the
// equipped aircraft's card and the game upgrades, and changed by the level's objects. Never saved.
class IStatInitializer {
public:
    virtual ~IStatInitializer() = default;

    virtual engine::Event<StatId>& OnStatChanged() = 0;
    // After every rebuild.
    virtual engine::Event<>& OnInitialized() = 0;

    // Rebuilds every stat from the saved aircraft and upgrades; what the level changed is dropped.
    virtual void Initialize() = 0;
    // The stat's current value; 0 when there is no such stat.
    virtual float GetStatValue(StatId id) const = 0;
    // The value of the game upgrade that raises the stat, at `level`, or for level <= 0 at the
    // upgrade's own level (capacity: its completed levels); 0 without such an upgrade.
    virtual float GetUpgradeValue(StatId id, int32_t level) const = 0;
    // The game upgrade's saved level (the weapon's with the chapter and mission bonus); 1 without.
    virtual int32_t GetUpgradeLevel(StatId id) const = 0;
    virtual void AddStatModifier(StatId id, std::shared_ptr<StatModifier> modifier) = 0;
    // Makes room, when the level is built, for `count` more modifiers of the stat to come in play.
    virtual void ReserveStatModifiers(StatId /*id*/, size_t /*count*/) {}
    // Adds to the stat's value, or for Capacity to its progress (a level at a time), or for Count
    // recomputes the power only.
    virtual void AddStatValue(StatId id, float value, float progress) = 0;
    virtual void SetStatValue(StatId id, float value, float progress) = 0;
    // The stat, made (at 0) when missing. Valid until the next rebuild replaces the stats.
    virtual std::shared_ptr<Stat> GetStat(StatId id) = 0;
    // The extra weapon levels the current chapter and mission grant.
    virtual int32_t CalculateWeaponProgressionLevel() const = 0;
};

}  // namespace fendrel
