#pragma once
// Leads to upgrading and equipping an aircraft. With nothing to upgrade (every unlocked aircraft
// at its top level) there is nothing to show: the tutorial counts as passed at once.
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/Tutorials/SteppedTutorial.h"

namespace fendrel {

class UpgradePlaneTutorial final : public SteppedTutorial {
public:
    void Construct(ISaveLoadService& saveLoadService, IAircraftInitializer& aircraftInitializer);

    void StartTutorial() override;
    bool HasUpgradablePlane() const;

private:
    IAircraftInitializer* _aircraftInitializer = nullptr;
};

}  // namespace fendrel
