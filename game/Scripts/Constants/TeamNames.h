#pragma once
// Team numbers of the level's sides: pick-ups, the match's players and obstacles.

namespace fendrel {

struct TeamNames {
    static constexpr int PickUpTeam = 9000;
    static constexpr int MatchTeam = 100;
    static constexpr int ObstacleTeam = 200;
};

}  // namespace fendrel
