#pragma once
#include "game/Scripts/Game/HealthSystem/HealthBase.h"

namespace fendrel {

// The player aircraft's hit points.
class AircraftHealth final : public HealthBase {};

// The hit points of a unit of the match (an enemy or an obstacle).
class MatchObjectHealth final : public HealthBase {};

}  // namespace fendrel
