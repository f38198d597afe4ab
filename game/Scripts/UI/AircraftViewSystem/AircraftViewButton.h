/*
 * Declares a component that is set up in two steps: SetParts stores the scene objects and hooks
 * the tap, Initialize supplies the aircraft and the services. Until the second step has found
 * settings, a tap does nothing. The services, settings, data and slots are plain borrowed pointers
 * which the tile never frees, while the subscriptions are owned and end with the component.
 */
#pragma once
// One tile of the aircraft list: the aircraft's icon and title, and its locked, unlocking or
// unlocked state with the equipped marker. A tap selects the aircraft and opens its overview.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace fendrel {

class AircraftSettings;
class AircraftUpgradeButton;
class IAircraftInitializer;
class IHapticsService;
class IInventory;
class IUIManager;
class InventorySlot;
struct AircraftData;

class AircraftViewButton final : public engine::Component {
public:
    struct Parts {
        engine::AssetReference aircraftOverviewPopUpReference{};
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> title{};
        // lockState, unlockingState and progressState are alternatives; UpdateState shows one and
        // hides the other two.
        engine::Ref<engine::GameObject> lockState{};
        engine::Ref<engine::ui::Text> lockLabel{};
        engine::Ref<engine::ui::Text> lockPriceLabel{};
        engine::Ref<engine::ui::Image> lockResourceIcon{};
        engine::Ref<engine::GameObject> unlockingState{};
        engine::Ref<engine::ui::Text> unlockingLabel{};
        engine::Ref<engine::ui::Text> unlockingPriceLabel{};
        engine::Ref<engine::ui::Image> unlockingResourceIcon{};
        engine::Ref<engine::ui::Image> unlockingCardIcon{};
        engine::Ref<engine::ui::Slider> unlockingSlider{};
        engine::Ref<engine::GameObject> progressState{};
        // Refreshed only while the aircraft is unlocked; in the other two states it keeps its last
        // content.
        engine::Ref<AircraftUpgradeButton> aircraftUpgradeButton{};
        engine::Ref<engine::ui::Text> levelLabel{};
        engine::Ref<engine::GameObject> equippedState{};
        engine::Ref<engine::ui::Image> equippedIcon{};
    };
    // Scene data.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    engine::ui::Button* Button() const { return _parts.button.Get(); }
    // Empty without data.
    const std::string& AircraftId() const;
    // False also when the tile has no data yet.
    bool IsUnlocked() const;
    const std::string& Id() const { return AircraftId(); }

    // The haptics service may be absent.
    void Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                    AircraftData& aircraftData, IInventory& mainInventory, IHapticsService* hapticsService);

    // The tap, as the button raises it.
    void OnClick();

private:
    void OnDestroy() override;
    // Ends the five subscriptions made by Initialize, but not _click.
    void Unsubscribe();
    // Like UpdateState, requires non-null settings and data; it is called only from Initialize
    // past the settings check and from handlers subscribed there.
    void UpdateVisual();
    void UpdateState();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    // Null before Initialize or when the aircraft has no settings; OnClick uses this to ignore the
    // tap.
    const AircraftSettings* _aircraftSettings = nullptr;
    // Points at the caller's entry rather than at a copy.
    AircraftData* _aircraftData = nullptr;
    IInventory* _mainInventory = nullptr;
    // Null, like the coin slot, when the upgrade names no such item.
    InventorySlot* _cardInventorySlot = nullptr;
    InventorySlot* _coinInventorySlot = nullptr;
    IHapticsService* _hapticsService = nullptr;
    // Tied to the button in Parts and replaced by SetParts, unlike the five below, which follow
    // the bound aircraft.
    engine::Subscription _click;
    engine::Subscription _unlocked;
    engine::Subscription _upgraded;
    engine::Subscription _equipped;
    engine::Subscription _cardsChanged;
    engine::Subscription _coinsChanged;
};

}  // namespace fendrel
