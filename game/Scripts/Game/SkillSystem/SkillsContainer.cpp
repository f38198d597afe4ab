/*
 * Reports each broken rule of the skill list to the validation context, going on past a null entry
 * so that later ones are still checked.
 */
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"

#include <set>
#include <string>

namespace fendrel {

void SkillsContainer::Validate(engine::ValidationContext& context) const {
    context.Require(!_skills.empty(), "_skills", "holds at least one skill");
    std::set<std::string> ids;
    bool drawable = false;
    for (const SkillSettings* skill : _skills) {
        if (!context.Require(skill != nullptr, "_skills", "every entry is set")) {
            continue;
        }
        // The set refuses an id it already holds, so the report falls on the later duplicate.
        context.Require(ids.insert(skill->Id()).second, "_skills", "the id '" + skill->Id() + "' is unique");
        drawable =
            drawable || (skill->Unlock().IsUnlockedByDefault() && !skill->Unlock().IsCompletelyLocked());
    }
    // An empty list passes here, as the first check has already reported it.
    context.Require(_skills.empty() || drawable, "_skills",
                    "at least one skill is unlocked by default and not completely locked");
}

}  // namespace fendrel
