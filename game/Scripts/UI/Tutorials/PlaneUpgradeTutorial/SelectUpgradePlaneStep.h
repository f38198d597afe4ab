#pragma once
// Makes the upgradable aircraft's next level affordable, waits for the aircraft
// screen and points at that aircraft's tile.
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

namespace fendrel {

class SelectUpgradePlaneStep final : public TutorialWaitingStep {
public:
    void Construct(IAircraftInitializer& aircraftInitializer, IInventory& mainInventory,
                   IUIManager& uiManager, IUIBlocker& uiBlocker);

protected:
    engine::Routine Wait() override;

private:
    IAircraftInitializer* _aircraftInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
};

}  // namespace fendrel
