#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

#include <vector>

namespace fendrel {

// All skills, in authored order.
class SkillsContainer final : public engine::SettingsAsset {
public:
    const std::vector<const SkillSettings*>& Skills() const { return _skills; }

    // At least one skill, unique ids, and at least one skill that card draws can offer from the
    // start (unlocked by default and not completely locked).
    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<const SkillSettings*> _skills;
    ENGINE_SETTINGS_FIELDS(SkillsContainer, _skills)
};

}  // namespace fendrel
