/*
 * Adds a projectile settings pointer to the common skill upgrade, so a level's upgrade list can
 * name the projectile to use.
 */
#pragma once
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgrade.h"

namespace fendrel {

// A skill level that fires another projectile.
class ProjectileSkillUpgrade final : public SkillUpgrade {
public:
    const fendrel::ProjectileSettings* ProjectileSettings() const { return _projectileSettings; }

private:
    // Refers to a separate settings asset that this upgrade doesn't own; null until one is
    // assigned.
    const fendrel::ProjectileSettings* _projectileSettings = nullptr;
    ENGINE_SETTINGS_FIELDS_BASE(ProjectileSkillUpgrade, SkillUpgrade, _projectileSettings)
};

}  // namespace fendrel
