#pragma once
#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgradeGroup.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <string>
#include <vector>

namespace engine {
class AssetReference;
}

namespace fendrel {

class ProjectileSettings;

// A skill's card: its prices and one upgrade group per level. Level queries take levels from 1;
// a level above the group count reads the last group.
class SkillCardUpgrade final : public CardUpgrade {
public:
    const std::vector<SkillUpgradeGroup>& SkillUpgradeGroups() const { return _skillUpgradeGroups; }

    // The level's description; empty without groups.
    std::string GetDescription(int32_t level) const;
    // The level's description with {0}, {1}, ... filled by the stat values reached at that level,
    // one per stat in order of first appearance.
    std::string GetDescriptionDynamic(int32_t level) const;
    // The stat's value at the level: every stat change of groups 1..level applied in order from 0.
    float GetStatValue(StatId statId, int32_t level) const;
    // The last projectile settings (effect) met in groups 1..level; null when there is none.
    const ProjectileSettings* GetProjectileSettings(int32_t level) const;
    const engine::AssetReference* GetVfx(int32_t level) const;

    // The prices' rules and a maximum level within the seven skill levels (each level is also a
    // rarity for its colours).
    void Validate(engine::ValidationContext& context, std::string_view field) const;

private:
    // min(level, group count): the number of groups a level reads.
    int32_t GroupsFor(int32_t level) const;

    std::vector<SkillUpgradeGroup> _skillUpgradeGroups;
    ENGINE_SETTINGS_FIELDS_BASE(SkillCardUpgrade, CardUpgrade, _skillUpgradeGroups)
};

}  // namespace fendrel
