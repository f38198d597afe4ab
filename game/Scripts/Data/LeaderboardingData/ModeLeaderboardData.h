#pragma once
#include <cstdint>

namespace fendrel {

struct ModeLeaderboardData {
    int32_t Mode = 0;
    int32_t Claimed = 0;
};

} // namespace fendrel
