#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/StatSystem/StatModifierType.h"

namespace fendrel {

// A two-operand stat operation; skill cards show their stat values through it.
class StatOperation : public engine::SettingsAsset {
public:
    StatModifierType Modifier() const { return _modifier; }
    virtual float PerformOperation(float value, float modifierValue) const = 0;

protected:
    StatModifierType _modifier = StatModifierType::Equal;
    ENGINE_SETTINGS_FIELDS(StatOperation, _modifier)
};

}  // namespace fendrel
