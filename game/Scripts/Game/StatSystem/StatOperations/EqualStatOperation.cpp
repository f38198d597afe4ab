/*
 * Ignores the current value: 10 with a modifier of 4 gives 4.
 */
#include "game/Scripts/Game/StatSystem/StatOperations/EqualStatOperation.h"

namespace fendrel {

float EqualStatOperation::PerformOperation(float /*value*/, float modifierValue) const {
    return modifierValue;
}

}  // namespace fendrel
