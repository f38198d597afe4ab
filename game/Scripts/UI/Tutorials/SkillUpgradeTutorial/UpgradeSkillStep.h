#pragma once
// Waits for the skill overview and points at its upgrade button. The tap starts
// closing the overview before the upgrade runs (the pop-up is only destroyed at
// the end of the frame).
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

namespace fendrel {

class SkillOverviewPopUp;

class UpgradeSkillStep final : public TutorialWaitingStep {
public:
    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }

protected:
    engine::Routine Wait() override;
    void OnComplete() override;

private:
    engine::Ref<SkillOverviewPopUp> _popUp;
};

}  // namespace fendrel
