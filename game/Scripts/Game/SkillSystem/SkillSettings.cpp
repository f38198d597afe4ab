/*
 * Builds a skill's upgrade text for one level and checks that the authored skill has an id, a
 * rarity and valid unlock and upgrade parts.
 */
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

namespace fendrel {

std::string SkillSettings::UpgradeDescription(int32_t level) const {
    std::string description = _upgrade.GetDescription(level);
    // The palette is optional; without one the text is returned as authored.
    return _colorPalette != nullptr ? _colorPalette->ApplyPalette(std::move(description)) : description;
}

void SkillSettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
    _unlock.Validate(context, "_unlock");
    _upgrade.Validate(context, "_upgrade");
    context.Require(_rarity != nullptr, "_rarity", "is set");
}

}  // namespace fendrel
