#pragma once
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgrade.h"

namespace fendrel {

// A skill level that fires another projectile. The projectile's settings are held as the asset
// they are; the projectile system reads them.
class ProjectileSkillUpgrade final : public SkillUpgrade {
public:
    const engine::SettingsAsset* ProjectileSettings() const { return _projectileSettings; }

private:
    const engine::SettingsAsset* _projectileSettings = nullptr;
    ENGINE_SETTINGS_FIELDS_BASE(ProjectileSkillUpgrade, SkillUpgrade, _projectileSettings)
};

} // namespace fendrel
