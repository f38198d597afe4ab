/*
 * Points the player at the upgrade button inside the aircraft overview once that pop-up is found.
 */
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/UpgradePlaneStep.h"

#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"

namespace fendrel {

engine::Routine UpgradePlaneStep::Wait() {
    BlockUi();
    co_await engine::NextFrame{};
    engine::Ref<AircraftOverviewPopUp> popUp;
    co_await WaitForView(popUp);
    const AircraftDetailsView* details = popUp->AircraftDetailsView();
    // The button sits two levels down, in the details view's upgrade button; if either is missing,
    // PointAt gets null.
    const AircraftUpgradeButton* upgrade = details != nullptr ? details->GetAircraftUpgradeButton() : nullptr;
    co_await PointAt(upgrade != nullptr ? upgrade->Button() : nullptr);
}

}  // namespace fendrel
