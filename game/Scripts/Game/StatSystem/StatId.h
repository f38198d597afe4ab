#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

// The key of every stat. Weapon names a game-upgrade target (the weapon level) and is never held
// as a stat; Power is derived (damage plus weapon value times count).
enum class StatId : int32_t {
    None = 0,
    Damage = 1,
    FireRate = 2,
    Range = 3,
    Income = 4,
    Capacity = 5,
    Weapon = 6,
    Count = 7,
    Power = 8,
};
ENGINE_ENUM_NAMES(StatId, None, Damage, FireRate, Range, Income, Capacity, Weapon, Count, Power)

// The enumerator's name ("FireRate"), as labels print it; the number for a value without a name.
const char* StatIdName(StatId id);

}  // namespace fendrel
