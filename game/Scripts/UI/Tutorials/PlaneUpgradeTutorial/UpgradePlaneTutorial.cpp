/*
 * Starts the steps only if an unlocked aircraft can still be upgraded, and otherwise passes the
 * tutorial.
 */
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/UpgradePlaneTutorial.h"

#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"

namespace fendrel {

void UpgradePlaneTutorial::Construct(ISaveLoadService& saveLoadService,
                                     IAircraftInitializer& aircraftInitializer) {
    Initialize(saveLoadService);
    _aircraftInitializer = &aircraftInitializer;
}

// Without an aircraft collection the answer is false, so StartTutorial then marks the tutorial
// passed.
bool UpgradePlaneTutorial::HasUpgradablePlane() const {
    return _aircraftInitializer != nullptr &&
           _aircraftInitializer->GetUnlockedUpgradableAircraftData() != nullptr;
}

void UpgradePlaneTutorial::StartTutorial() {
    StartOrPass(HasUpgradablePlane());
}

}  // namespace fendrel
