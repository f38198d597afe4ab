/*
 * Matches modifiers within a tolerance: 1.5 equals 1.5005 but not 1.502.
 */
#include "game/Scripts/Game/StatSystem/StatModifier.h"

#include <cmath>

namespace fendrel {

bool StatModifier::Compare(const StatModifier& other) const {
    return std::fabs(Value - other.Value) < 0.001f && ModifierType == other.ModifierType;
}

}  // namespace fendrel
