#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgrade.h"

#include <memory>
#include <string>
#include <vector>

namespace fendrel {

// What one skill level shows and does; group L - 1 describes level L.
struct SkillUpgradeGroup {
    std::string Title;
    std::string Description;
    std::vector<std::unique_ptr<SkillUpgrade>> SkillUpgrades;
    ENGINE_SETTINGS_FIELDS(SkillUpgradeGroup, Title, Description, SkillUpgrades)
};

}  // namespace fendrel
