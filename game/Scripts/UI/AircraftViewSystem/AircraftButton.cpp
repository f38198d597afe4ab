/*
 * Opens the aircraft screen on a click and keeps the upgrade indicator current, with a small title
 * label alongside. SetParts wires the click and Initialize supplies the services.
 */
#include "game/Scripts/UI/AircraftViewSystem/AircraftButton.h"

#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void AircraftButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Dropped first, so a replaced button no longer reaches this component even if the new parts
    // have none.
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void AircraftButton::Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer) {
    _upgraded = {};
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    _upgraded = aircraftInitializer.OnUpgrade().Subscribe([this] { UpdateIndicator(); });
    // The event reports only later upgrades, so the present state is drawn once here.
    UpdateIndicator();
}

void AircraftButton::UpdateIndicator() {
    cardview::Show(_parts.actionIndicator.Get(), _aircraftInitializer->HasUpgradableAircraft());
}

void AircraftButton::OnClick() {
    // The click is wired in SetParts and may come before Initialize has set the manager.
    if (_uiManager != nullptr) {
        _uiManager->ShowScreenWithReference(_parts.aircraftScreenReference, nullptr);
    }
}

void AircraftButton::OnDestroy() {
    _click = {};
    _upgraded = {};
}

void AircraftEquippedDisplay::UpdateTitle(const std::string& title) {
    cardview::SetText(_label.Get(), title);
}

}  // namespace fendrel
