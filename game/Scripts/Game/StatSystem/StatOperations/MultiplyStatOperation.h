/*
 * Scales a stat value through the StatOperation interface; a modifier of 1 leaves it unchanged and
 * 0 clears it.
 */
#pragma once
#include "game/Scripts/Game/StatSystem/StatOperations/StatOperation.h"

namespace fendrel {

// value * modifierValue.
class MultiplyStatOperation final : public StatOperation {
public:
    float PerformOperation(float value, float modifierValue) const override;
    ENGINE_SETTINGS_FIELDS_BASE(MultiplyStatOperation, StatOperation)
};

}  // namespace fendrel
