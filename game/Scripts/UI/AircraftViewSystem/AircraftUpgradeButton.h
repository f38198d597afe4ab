#pragma once
#include "game/Scripts/UI/CardViewSystem/CardUpgradeButton.h"

namespace fendrel {

// The upgrade button of an aircraft tile and of the aircraft details.
class AircraftUpgradeButton final : public CardUpgradeButton {};

}  // namespace fendrel
