#pragma once

namespace fendrel {

struct TeamNames {
    static constexpr int PickUpTeam = 9000;
    static constexpr int MatchTeam = 100;
    static constexpr int ObstacleTeam = 200;
};

} // namespace fendrel
