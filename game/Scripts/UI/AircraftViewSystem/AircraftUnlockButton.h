#pragma once
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"

namespace fendrel {

// The gem unlock button of the aircraft details.
class AircraftUnlockButton final : public CardUnlockButton {};

}  // namespace fendrel
