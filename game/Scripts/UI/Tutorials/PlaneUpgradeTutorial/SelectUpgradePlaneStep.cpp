#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/SelectUpgradePlaneStep.h"

#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Tutorials/UpgradePurchase.h"

#include <string>

namespace fendrel {

void SelectUpgradePlaneStep::Construct(IAircraftInitializer& aircraftInitializer, IInventory& mainInventory,
                                       IUIManager& uiManager, IUIBlocker& uiBlocker) {
    Initialize(uiManager, uiBlocker);
    _aircraftInitializer = &aircraftInitializer;
    _mainInventory = &mainInventory;
}

engine::Routine SelectUpgradePlaneStep::Wait() {
    BlockUi();
    const AircraftData* data = _aircraftInitializer->GetUnlockedUpgradableAircraftData();
    const AircraftSettings* settings =
        data != nullptr ? _aircraftInitializer->GetSettings(data->Id) : nullptr;
    if (settings == nullptr) {
        UnblockUi();
        co_return;
    }
    TopUpUpgradePrice(*_mainInventory, settings->Upgrade(), data->Level);
    const std::string id = settings->Id();
    co_await engine::NextFrame{};
    engine::Ref<AircraftScreen> screen;
    co_await WaitForView(screen);
    const AircraftViewButton* tile = screen->GetAircraftViewButton(id);
    co_await PointAt(tile != nullptr ? tile->Button() : nullptr);
}

}  // namespace fendrel
