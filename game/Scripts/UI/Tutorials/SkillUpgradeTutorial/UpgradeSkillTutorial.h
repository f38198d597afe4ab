#pragma once
// Leads to upgrading a skill. With nothing to upgrade there is nothing to show: the tutorial
// counts as passed at once.
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/UI/Tutorials/SteppedTutorial.h"

namespace fendrel {

class UpgradeSkillTutorial final : public SteppedTutorial {
public:
    void Construct(ISaveLoadService& saveLoadService, ISkillInitializer& skillInitializer);

    void StartTutorial() override;
    bool HasUpgradableSkill() const;

private:
    ISkillInitializer* _skillInitializer = nullptr;
};

}  // namespace fendrel
