/*
 * Holds the state of one details panel: the scene parts it draws into, the services it borrows,
 * and pointers to the shown aircraft's settings and record. SetParts comes first and Initialize
 * second; Deinitialize ends the service events but leaves the buttons wired. The raw pointers own
 * nothing, so the services must outlive the view, whose OnDestroy still calls the aircraft
 * service.
 */
#pragma once
// The aircraft details of the aircraft overview pop-up: title and description, the stats, the gem
// unlock or the card-and-coin upgrade, the equip button, and the large spinning render.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/CardViewSystem/CollectionSlots.h"

#include <string>
#include <vector>

namespace fendrel {

class AircraftSettings;
class AircraftUnlockButton;
class AircraftUnlockProgress;
class AircraftUpgradeButton;
class IAircraftInitializer;
class IInventory;
class ISaveLoadService;
class IUIManager;
class IUIObjectRender;
class ObjectRenderDisplay;
class StatDisplay;
struct AircraftData;
struct AircraftDatas;

class AircraftDetailsView final : public engine::Component {
public:
    // The render id of the large aircraft stage.
    static constexpr const char* screenId = "view_large";

    struct Parts {
        engine::Ref<engine::ui::Button> selectButton{};
        engine::Ref<engine::ui::Text> titleLabel{};
        engine::Ref<engine::ui::Text> descriptionLabel{};
        engine::Ref<AircraftUnlockButton> aircraftUnlockButton{};
        engine::Ref<AircraftUnlockProgress> aircraftUnlockProgress{};
        engine::Ref<engine::ui::Text> levelLabel{};
        std::vector<engine::Ref<StatDisplay>> statDisplays{};
        engine::Ref<AircraftUpgradeButton> aircraftUpgradeButton{};
        engine::Ref<engine::GameObject> gemInventoryDisplay{};
        engine::Ref<engine::GameObject> coinInventoryDisplay{};
        engine::Ref<engine::GameObject> cardInventoryDisplay{};
        engine::Ref<ObjectRenderDisplay> objectRenderDisplay{};
    };
    // Scene data; wires the view's own buttons.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    AircraftUpgradeButton* GetAircraftUpgradeButton() const { return _parts.aircraftUpgradeButton.Get(); }
    engine::ui::Button* SelectButton() const { return _parts.selectButton.Get(); }

    // Invoked at the end of Select; unlocking and upgrading don't raise it.
    engine::Event<> OnSelected;

    void Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                    ISaveLoadService& saveLoadService, IInventory& mainInventory,
                    IUIObjectRender& uiObjectRender);
    void Deinitialize();

    void TryUnlock();
    void TryUpgrade();
    void Select();

private:
    void OnDestroy() override;
    void UnsubscribeServices();
    void UpdateVisual();
    void UpdateProgress();
    void UpdateUnlock();
    void ShowCounters();
    engine::Task<> RequestRender(std::string aircraftId);

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    IInventory* _mainInventory = nullptr;
    IUIObjectRender* _uiObjectRender = nullptr;
    AircraftDatas* _aircraftDatas = nullptr;
    // Null until Initialize finds settings for the selected id. _aircraftData is set only when
    // this is.
    const AircraftSettings* _aircraftSettings = nullptr;
    // An entry of the saved list, not a copy. While it is null, TryUnlock, TryUpgrade and the two
    // progress redraws do nothing.
    AircraftData* _aircraftData = nullptr;
    CollectionSlots _slots;
    std::string _selectedId;
    // Number of the latest render request. It isn't reset by Deinitialize or a new Initialize, so
    // a late answer to an older request can still be told apart.
    uint64_t _renderRequest = 0;
    // The three click subscriptions last from SetParts to OnDestroy; the two service ones after
    // them are renewed by each successful Initialize and dropped by Deinitialize.
    engine::Subscription _selectClick;
    engine::Subscription _unlockClick;
    engine::Subscription _upgradeClick;
    engine::Subscription _unlocked;
    engine::Subscription _upgraded;
};

}  // namespace fendrel
