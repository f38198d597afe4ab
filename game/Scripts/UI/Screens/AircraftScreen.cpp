/*
 * Sets up a menu screen around an aircraft list: Construct stores the services, and Awake
 * subscribes the two buttons and passes the services to the list view. Each part is optional and
 * is skipped when it is not assigned. Looking up a tile is left to the list view.
 */
#include "game/Scripts/UI/Screens/AircraftScreen.h"

#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void AircraftScreen::Construct(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                               ISaveLoadService& saveLoadService, IInventory& mainInventory,
                               IHapticsService& hapticsService) {
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _hapticsService = &hapticsService;
}

void AircraftScreen::Awake() {
    UIScreen::Awake();
    if (engine::ui::Button* close = _parts.closeButton.Get()) {
        _closeClick = close->OnClick().Subscribe([this] { _uiManager->ReturnScreen(this); });
    }
    if (engine::ui::Button* home = _parts.homeButton.Get()) {
        _homeClick = home->OnClick().Subscribe([this] { _uiManager->ShowScreen<HomeScreen>().Forget(); });
    }
    if (AircraftSelectionView* view = _parts.aircraftSelectionView.Get()) {
        // The haptics service goes in as a pointer and the other four as references, so those four
        // must have been set by Construct before this runs.
        view->Initialize(*_uiManager, *_aircraftInitializer, *_saveLoadService, *_mainInventory,
                         _hapticsService);
    }
}

AircraftViewButton* AircraftScreen::GetAircraftViewButton(const std::string& aircraftId) const {
    const AircraftSelectionView* view = _parts.aircraftSelectionView.Get();
    return view != nullptr ? view->GetAircraftViewButton(aircraftId) : nullptr;
}

void AircraftScreen::OnDestroy() {
    // Both click handlers capture this, so their subscriptions are given up along with the screen.
    _closeClick = {};
    _homeClick = {};
}

}  // namespace fendrel
