#pragma once
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgrade.h"
#include "game/Scripts/Game/StatSystem/StatId.h"
#include "game/Scripts/Game/StatSystem/StatOperations/StatOperation.h"

namespace fendrel {

// A stat changed by a value through an operation (add, set or multiply).
class StatSkillUpgrade final : public SkillUpgrade {
public:
    fendrel::StatId StatId() const { return _statId; }
    float Value() const { return _value; }
    const fendrel::StatOperation* StatOperation() const { return _statOperation; }

    // The operation applied to (currentValue, value); the current value without an operation.
    float PerformOperation(float currentValue) const;

    void Validate(engine::ValidationContext& context) const override;

private:
    fendrel::StatId _statId = fendrel::StatId::None;
    float _value = 0.0f;
    const fendrel::StatOperation* _statOperation = nullptr;
    ENGINE_SETTINGS_FIELDS_BASE(StatSkillUpgrade, SkillUpgrade, _statId, _value, _statOperation)
};

}  // namespace fendrel
