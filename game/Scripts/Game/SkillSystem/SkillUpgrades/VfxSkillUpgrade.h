#pragma once
#include "engine/assets/AssetReference.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/SkillUpgrade.h"

namespace fendrel {

// A skill level that shows another effect.
class VfxSkillUpgrade final : public SkillUpgrade {
public:
    const engine::AssetReference& Reference() const { return _assetReference; }

private:
    engine::AssetReference _assetReference;
    ENGINE_SETTINGS_FIELDS_BASE(VfxSkillUpgrade, SkillUpgrade, _assetReference)
};

}  // namespace fendrel
