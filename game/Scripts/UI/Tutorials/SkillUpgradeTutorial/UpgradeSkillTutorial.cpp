/*
 * Starts the steps only if an unlocked skill can be upgraded, and otherwise passes the tutorial.
 */
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/UpgradeSkillTutorial.h"

#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"

namespace fendrel {

void UpgradeSkillTutorial::Construct(ISaveLoadService& saveLoadService, ISkillInitializer& skillInitializer) {
    Initialize(saveLoadService);
    _skillInitializer = &skillInitializer;
}

// A missing skill collection counts as nothing to upgrade.
bool UpgradeSkillTutorial::HasUpgradableSkill() const {
    return _skillInitializer != nullptr && _skillInitializer->GetUnlockedUpgradableSkillData() != nullptr;
}

void UpgradeSkillTutorial::StartTutorial() {
    StartOrPass(HasUpgradableSkill());
}

}  // namespace fendrel
