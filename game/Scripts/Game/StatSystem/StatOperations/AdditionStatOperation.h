/*
 * Offers addition through the StatOperation interface, so a caller can apply it without knowing
 * the concrete operation.
 */
#pragma once
#include "game/Scripts/Game/StatSystem/StatOperations/StatOperation.h"

namespace fendrel {

// value + modifierValue.
class AdditionStatOperation final : public StatOperation {
public:
    float PerformOperation(float value, float modifierValue) const override;
    ENGINE_SETTINGS_FIELDS_BASE(AdditionStatOperation, StatOperation)
};

}  // namespace fendrel
