/*
 * Picks the aircraft the tutorial leads to and leaves the rest to the shared SelectTile, which
 * gets the upgrade, the current level, the id and the screen's tile getter.
 */
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/SelectUpgradePlaneStep.h"

#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"

namespace fendrel {

void SelectUpgradePlaneStep::Construct(IAircraftInitializer& aircraftInitializer, IInventory& mainInventory,
                                       IUIManager& uiManager, IUIBlocker& uiBlocker) {
    Initialize(uiManager, uiBlocker);
    _aircraftInitializer = &aircraftInitializer;
    _mainInventory = &mainInventory;
}

// This is a plain function that returns SelectTile's routine, not a coroutine: the aircraft is
// chosen when Wait is called, not when the routine resumes.
engine::Routine SelectUpgradePlaneStep::Wait() {
    const AircraftData* data = _aircraftInitializer->GetUnlockedUpgradableAircraftData();
    const AircraftSettings* settings =
        data != nullptr ? _aircraftInitializer->GetSettings(data->Id) : nullptr;
    // Covers both no upgradable aircraft and one without settings; SelectTile still runs, with no
    // upgrade, level 0 and an empty id.
    if (settings == nullptr) {
        return SelectTile(*_mainInventory, nullptr, 0, {}, &AircraftScreen::GetAircraftViewButton);
    }
    return SelectTile(*_mainInventory, &settings->Upgrade(), data->Level, settings->Id(),
                      &AircraftScreen::GetAircraftViewButton);
}

}  // namespace fendrel
