#pragma once
#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"

namespace fendrel {

// The unlock cards an aircraft has collected, in the aircraft details.
class AircraftUnlockProgress final : public CardUnlockProgress {
public:
    void UpdateProgress(const CardUnlock& cardUnlock, const AircraftData& aircraftData) {
        CardUnlockProgress::UpdateProgress(cardUnlock, aircraftData.UnlockCards);
    }
};

}  // namespace fendrel
