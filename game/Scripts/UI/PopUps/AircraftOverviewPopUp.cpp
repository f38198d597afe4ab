/*
 * Passes the pop-up's services on to the aircraft details view and ties the view's life to the
 * pop-up's own.
 */
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"

#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"

namespace fendrel {

// Has to run before Awake, which dereferences these pointers when it initializes the view.
void AircraftOverviewPopUp::Construct(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                                      ISaveLoadService& saveLoadService, IInventory& mainInventory,
                                      IUIObjectRender& uiObjectRender) {
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _uiObjectRender = &uiObjectRender;
}

void AircraftOverviewPopUp::Awake() {
    OverviewPopUp::Awake();
    // Wired outside the view check, so the pop-up can still be closed when no details view is set.
    WireButtons(_parts.closeButtons, _parts.homeButton.Get());
    if (fendrel::AircraftDetailsView* view = _parts.aircraftDetailsView.Get()) {
        view->Initialize(*_uiManager, *_aircraftInitializer, *_saveLoadService, *_mainInventory,
                         *_uiObjectRender);
        // An aircraft has just been equipped: nothing is left to do here.
        _selected = view->OnSelected.Subscribe([this] { Close(); });
    }
}

// Undoes Awake: the view is deinitialized while the pop-up's members still exist, then the
// selection and button subscriptions are released.
void AircraftOverviewPopUp::OnDestroy() {
    if (fendrel::AircraftDetailsView* view = _parts.aircraftDetailsView.Get()) {
        view->Deinitialize();
    }
    _selected = {};
    UnwireButtons();
}

}  // namespace fendrel
