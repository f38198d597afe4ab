#pragma once
// The aircraft screen of the main menu: the aircraft list, a close button back to the screen
// before it and a home button.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <string>

namespace fendrel {

class AircraftSelectionView;
class AircraftViewButton;

class AircraftScreen final : public UIScreen {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> closeButton{};
        engine::Ref<engine::ui::Button> homeButton{};
        engine::Ref<AircraftSelectionView> aircraftSelectionView{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                   ISaveLoadService& saveLoadService, IInventory& mainInventory,
                   IHapticsService& hapticsService);

    // The aircraft's tile in the list; null when it has none (or the list is not built yet).
    AircraftViewButton* GetAircraftViewButton(const std::string& aircraftId) const;

private:
    void Awake() override;
    void OnDestroy() override;

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::Subscription _closeClick;
    engine::Subscription _homeClick;
};

}  // namespace fendrel
