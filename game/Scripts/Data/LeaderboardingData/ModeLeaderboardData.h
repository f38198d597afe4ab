#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

// One game mode's leaderboard record: the mode and how many of its rewards were claimed.
struct ModeLeaderboardData {
    int32_t Mode = 0;
    int32_t Claimed = 0;

    ENGINE_SETTINGS_FIELDS(ModeLeaderboardData, Mode, Claimed)
};

}  // namespace fendrel
