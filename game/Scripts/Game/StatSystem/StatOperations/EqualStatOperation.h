#pragma once
#include "game/Scripts/Game/StatSystem/StatOperations/StatOperation.h"

namespace fendrel {

// The modifier value replaces the current one.
class EqualStatOperation final : public StatOperation {
public:
    float PerformOperation(float value, float modifierValue) const override;
    ENGINE_SETTINGS_FIELDS_BASE(EqualStatOperation, StatOperation)
};

}  // namespace fendrel
