/*
 * Declares a pop-up that hosts an aircraft details view. Construct supplies the services, Awake
 * hands them to the view and listens for its selection, and OnDestroy takes both back down.
 */
#pragma once
// The aircraft overview pop-up: the selected aircraft's details, closed by its close buttons or
// once the aircraft is equipped.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/PopUps/OverviewPopUp.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <vector>

namespace fendrel {

// A forward declaration is enough here because the header only holds a Ref and returns a pointer;
// the source file includes the full type.
class AircraftDetailsView;

class AircraftOverviewPopUp final : public OverviewPopUp {
public:
    struct Parts {
        std::vector<engine::Ref<engine::ui::Button>> closeButtons{};
        engine::Ref<engine::ui::Button> homeButton{};
        engine::Ref<fendrel::AircraftDetailsView> aircraftDetailsView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                   ISaveLoadService& saveLoadService, IInventory& mainInventory,
                   IUIObjectRender& uiObjectRender);

    // Inside the class this method's name hides the type of the same name, which is why the type
    // is written with its namespace.
    fendrel::AircraftDetailsView* AircraftDetailsView() const { return _parts.aircraftDetailsView.Get(); }

private:
    void Awake() override;
    void OnDestroy() override;

    Parts _parts;
    // The service pointers are borrowed and stay null until Construct; whoever passes the services
    // in must keep them alive as long as the pop-up uses them.
    IAircraftInitializer* _aircraftInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    IUIObjectRender* _uiObjectRender = nullptr;
    engine::Subscription _selected;
};

}  // namespace fendrel
