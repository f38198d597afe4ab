/*
 * Binds a list tile to one saved aircraft and redraws it whenever the aircraft or its upgrade
 * resources change. Initialize looks up the settings and inventory slots, subscribes to the
 * unlock, upgrade, equip and amount events, then draws once; the handlers run the same two update
 * methods. The tap is wired separately in SetParts, so binding the tile to another aircraft leaves
 * it in place.
 */
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"

#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <string>

namespace fendrel {

namespace {
// AircraftId returns a reference, so the answer for a tile without data needs an object that
// outlives the call.
const std::string kNoId;
}

void AircraftViewButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Cleared before the check, so that new parts without a button do not leave the tile listening
    // to the old one.
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

const std::string& AircraftViewButton::AircraftId() const {
    return _aircraftData != nullptr ? _aircraftData->Id : kNoId;
}

bool AircraftViewButton::IsUnlocked() const {
    return _aircraftData != nullptr && _aircraftData->IsUnlocked;
}

void AircraftViewButton::Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                                    AircraftData& aircraftData, IInventory& mainInventory,
                                    IHapticsService* hapticsService) {
    // Allows a second call: without it the old aircraft's slots could still trigger redraws while
    // the new one is being bound.
    Unsubscribe();
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    // Keeps the address of the saved entry, so later redraws read its current flags and level; the
    // entry must outlive the tile's use of it.
    _aircraftData = &aircraftData;
    _mainInventory = &mainInventory;
    _hapticsService = hapticsService;
    _aircraftSettings = aircraftInitializer.GetSettings(aircraftData.Id);
    // UpdateVisual and UpdateState use the settings unchecked, so the tile stops here before
    // anything is subscribed that could call them.
    if (_aircraftSettings == nullptr) {
        return;
    }
    const AircraftCardUpgrade& upgrade = _aircraftSettings->Upgrade();
    // A slot stays null when the upgrade names no such item; the subscription to it is then
    // skipped below.
    _cardInventorySlot = upgrade.CardItem() ? mainInventory.GetInventorySlot(*upgrade.CardItem()) : nullptr;
    _coinInventorySlot = upgrade.CoinItem() ? mainInventory.GetInventorySlot(*upgrade.CoinItem()) : nullptr;

    _unlocked = aircraftInitializer.OnUnlock().Subscribe([this] {
        UpdateVisual();
        UpdateState();
    });
    _upgraded = aircraftInitializer.OnUpgrade().Subscribe([this] { UpdateState(); });
    _equipped = aircraftInitializer.OnEquip().Subscribe([this] { UpdateState(); });
    // Shared by both slots. The new amount is ignored because UpdateState hands over the slots
    // themselves.
    auto amountChanged = [this](int64_t) {
        UpdateVisual();
        UpdateState();
    };
    if (_cardInventorySlot != nullptr) {
        _cardsChanged = _cardInventorySlot->AmountChanged.Subscribe(amountChanged);
    }
    if (_coinInventorySlot != nullptr) {
        _coinsChanged = _coinInventorySlot->AmountChanged.Subscribe(amountChanged);
    }
    UpdateVisual();
    UpdateState();
}

void AircraftViewButton::UpdateVisual() {
    cardview::SetIcon(_parts.icon.Get(), _aircraftSettings->Icon());
    cardview::SetText(_parts.title.Get(), _aircraftSettings->Title());
}

void AircraftViewButton::UpdateState() {
    const AircraftData& data = *_aircraftData;
    const CardUnlock& unlock = _aircraftSettings->Unlock();
    // IsUnlocked wins over IsUnlocking, so exactly one of the three state objects is shown: with
    // both flags set it is progressState, with neither it is lockState.
    const bool unlocking = !data.IsUnlocked && data.IsUnlocking;
    cardview::Show(_parts.progressState.Get(), data.IsUnlocked);
    cardview::Show(_parts.unlockingState.Get(), unlocking);
    cardview::Show(_parts.lockState.Get(), !data.IsUnlocked && !unlocking);
    if (data.IsUnlocked) {
        cardview::SetText(_parts.levelLabel.Get(), "Lv." + std::to_string(data.Level));
        if (AircraftUpgradeButton* upgradeButton = _parts.aircraftUpgradeButton.Get()) {
            // The label shows the level reached, the button gets the one to buy: at level 3 the
            // label reads "Lv.3" and the button receives 4.
            upgradeButton->UpdateButton(_aircraftSettings->Upgrade(), _cardInventorySlot, _coinInventorySlot,
                                        data.Level + 1);
        }
    } else if (unlocking) {
        DrawUnlockingRow(unlock, data.UnlockCards, _parts.unlockingLabel.Get(),
                         _parts.unlockingPriceLabel.Get(), _parts.unlockingResourceIcon.Get(),
                         _parts.unlockingCardIcon.Get(), _parts.unlockingSlider.Get());
    } else {
        DrawLockedRow(unlock, _parts.lockLabel.Get(), _parts.lockPriceLabel.Get(),
                      _parts.lockResourceIcon.Get());
    }
    // Independent of the three states above, so it is set on every redraw.
    cardview::Show(_parts.equippedState.Get(), data.IsEquipped);
}

void AircraftViewButton::OnClick() {
    // Ignores a tap before Initialize or on a tile without settings, without a buzz. _uiManager
    // needs no check of its own, as Initialize sets it together with _aircraftInitializer.
    if (_aircraftSettings == nullptr || _aircraftInitializer == nullptr) {
        return;
    }
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::MediumImpact);
    }
    // The selection is made before the pop-up is requested, because the pop-up is given no
    // aircraft of its own: its second argument is null.
    _aircraftInitializer->SetSelectedAircraft(_aircraftSettings->Id());
    _uiManager->ShowPopUpWithReference(_parts.aircraftOverviewPopUpReference, nullptr);
}

// Leaves _click alone: that one belongs to the button from SetParts, and Initialize calls this
// method without hooking the tap up again.
void AircraftViewButton::Unsubscribe() {
    _unlocked = {};
    _upgraded = {};
    _equipped = {};
    _cardsChanged = {};
    _coinsChanged = {};
}

void AircraftViewButton::OnDestroy() {
    _click = {};
    Unsubscribe();
}

}  // namespace fendrel
