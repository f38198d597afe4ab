/*
 * Sums the two operands: 10 with a modifier of 2.5 gives 12.5.
 */
#include "game/Scripts/Game/StatSystem/StatOperations/AdditionStatOperation.h"

namespace fendrel {

float AdditionStatOperation::PerformOperation(float value, float modifierValue) const {
    return value + modifierValue;
}

}  // namespace fendrel
