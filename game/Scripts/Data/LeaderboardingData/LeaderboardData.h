#pragma once
#include "game/Scripts/Data/LeaderboardingData/ModeLeaderboardData.h"
#include "game/Scripts/Data/RecordList.h"

namespace fendrel {

struct LeaderboardData {
    RecordList<ModeLeaderboardData> ModesData;
};

} // namespace fendrel
