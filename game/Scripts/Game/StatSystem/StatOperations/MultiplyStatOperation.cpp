/*
 * Uses the modifier as a plain factor: 10 with 1.5 gives 15.
 */
#include "game/Scripts/Game/StatSystem/StatOperations/MultiplyStatOperation.h"

namespace fendrel {

float MultiplyStatOperation::PerformOperation(float value, float modifierValue) const {
    return value * modifierValue;
}

}  // namespace fendrel
