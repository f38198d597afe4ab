/*
 * Points the player at the overview's select button once the pop-up is found, keeping the UI
 * blocked until then.
 */
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/CloseUpgradePlane.h"

#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"

namespace fendrel {

engine::Routine CloseUpgradePlane::Wait() {
    BlockUi();
    co_await engine::NextFrame{};
    engine::Ref<AircraftOverviewPopUp> popUp;
    co_await WaitForView(popUp);
    const AircraftDetailsView* details = popUp->AircraftDetailsView();
    // A missing details view is passed on as a null button.
    co_await PointAt(details != nullptr ? details->SelectButton() : nullptr);
}

}  // namespace fendrel
