/*
 * Prepares a claimable daily reward before the first step runs, so the steps that follow have a
 * reward to lead to.
 */
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectRewardTutorial.h"

#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"

namespace fendrel {

void CollectRewardTutorial::Construct(ISaveLoadService& saveLoadService,
                                      IDailyRewardManager& dailyRewardManager) {
    Initialize(saveLoadService);
    _dailyRewardManager = &dailyRewardManager;
}

void CollectRewardTutorial::StartTutorial() {
    AssureHasDailyReward();
    ActivateStep(0);
}

void CollectRewardTutorial::AssureHasDailyReward() {
    if (_dailyRewardManager == nullptr) {
        return;
    }
    if (_dailyRewardManager->Claimed() >= 1) {
        _dailyRewardManager->Reset();
    }
    // Read after the reset on purpose: if the new day starts with nothing completed, one level is
    // completed here.
    if (_dailyRewardManager->Completed() == 0) {
        _dailyRewardManager->Complete(1);
    }
}

}  // namespace fendrel
