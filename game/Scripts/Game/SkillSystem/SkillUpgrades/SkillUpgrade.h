#pragma once
#include "engine/assets/SettingsAsset.h"

namespace fendrel {

// One effect of a skill level: a stat change, a projectile or an effect. Authored inline in the
// skill's upgrade groups with its "$type".
class SkillUpgrade : public engine::SettingsAsset {
public:
    ENGINE_SETTINGS_FIELDS(SkillUpgrade)
};

}  // namespace fendrel
