#pragma once
// Leads to the daily reward: claim it, open its box, collect what it held. A reward is made
// claimable first, so the tutorial always has something to show.
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/UI/Tutorials/SteppedTutorial.h"

namespace fendrel {

class CollectRewardTutorial final : public SteppedTutorial {
public:
    void Construct(ISaveLoadService& saveLoadService, IDailyRewardManager& dailyRewardManager);

    void StartTutorial() override;
    // A new day when anything was claimed, then one finished level if none was.
    void AssureHasDailyReward();

private:
    IDailyRewardManager* _dailyRewardManager = nullptr;
};

}  // namespace fendrel
