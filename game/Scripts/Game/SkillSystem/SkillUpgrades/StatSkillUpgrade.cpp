/*
 * Passes a stat's current value and the authored amount to the authored operation, and makes
 * validation reject an upgrade that lacks a stat or an operation.
 */
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/StatSkillUpgrade.h"

namespace fendrel {

float StatSkillUpgrade::PerformOperation(float currentValue) const {
    return _statOperation != nullptr ? _statOperation->PerformOperation(currentValue, _value) : currentValue;
}

void StatSkillUpgrade::Validate(engine::ValidationContext& context) const {
    context.Require(_statId != fendrel::StatId::None, "_statId", "names a stat");
    context.Require(_statOperation != nullptr, "_statOperation", "is set");
}

}  // namespace fendrel
