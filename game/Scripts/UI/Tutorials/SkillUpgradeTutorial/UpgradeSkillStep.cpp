/*
 * Points at the upgrade button in the skill overview, then closes that overview when the step
 * completes.
 */
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/UpgradeSkillStep.h"

#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"

namespace fendrel {

engine::Routine UpgradeSkillStep::Wait() {
    BlockUi();
    co_await engine::NextFrame{};
    co_await WaitForView(_popUp);
    const SkillDetailsView* details = _popUp->SkillDetailsView();
    const SkillUpgradeButton* upgrade = details != nullptr ? details->GetSkillUpgradeButton() : nullptr;
    co_await PointAt(upgrade != nullptr ? upgrade->Button() : nullptr);
}

// Uses the reference Wait filled, which is why the pop-up is a member and not a local; one already
// gone is skipped.
void UpgradeSkillStep::OnComplete() {
    if (SkillOverviewPopUp* popUp = _popUp.Get()) {
        popUp->Close();
    }
}

}  // namespace fendrel
