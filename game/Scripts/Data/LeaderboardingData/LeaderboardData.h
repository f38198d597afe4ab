#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/LeaderboardingData/ModeLeaderboardData.h"
#include "game/Scripts/Data/RecordList.h"

namespace fendrel {

// The leaderboard rewards claimed, one record per game mode. Field names are the stored keys.
struct LeaderboardData {
    RecordList<ModeLeaderboardData> ModesData;

    ENGINE_SETTINGS_FIELDS(LeaderboardData, ModesData)
};

}  // namespace fendrel
