#pragma once
// Makes the upgradable skill's next level affordable, waits for the skill
// screen and points at that skill's tile.
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

namespace fendrel {

class SelectUpgradeSkillStep final : public TutorialWaitingStep {
public:
    void Construct(ISkillInitializer& skillInitializer, IInventory& mainInventory, IUIManager& uiManager,
                   IUIBlocker& uiBlocker);

protected:
    engine::Routine Wait() override;

private:
    ISkillInitializer* _skillInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
};

}  // namespace fendrel
