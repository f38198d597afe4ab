/*
 * Builds a tile for each saved aircraft that still has settings, given a usable template, and puts
 * it under the unlocked or the locked content rect. Initialize does the building and then listens
 * for unlocks; a later unlock regroups the existing tiles through the cardview helpers and lays
 * the rects out again. Tiles bind to the saved entries by reference, so the saved list must keep
 * its entries in place while the tiles live.
 */
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"

#include "engine/core/Log.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

namespace fendrel {

void AircraftSelectionView::Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                                       ISaveLoadService& saveLoadService, IInventory& mainInventory,
                                       IHapticsService* hapticsService) {
    // Dropped first, so that on a repeated call the old handler cannot regroup a list that is
    // being refilled.
    _unlocked = {};
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    // Comes before the loop, which reads IsUnlocked to pick the group of a tile.
    aircraftInitializer.UpdateUnlocking();

    _aircraftViewButtons.clear();
    // Logged once here; the loop still runs without a template, so saved aircraft without settings
    // are reported as well.
    if (_parts.aircraftViewButton == nullptr) {
        engine::Log::Error("Error. AircraftSelectionView has no tile template");
    }
    for (AircraftData& data : saveLoadService.PersistentData().AircraftDatas.AircraftDataList) {
        // A save from older content may hold an aircraft the roster no longer has: it gets no tile.
        if (aircraftInitializer.GetSettings(data.Id) == nullptr) {
            engine::Log::Error("Error. AircraftSettings is Null for saved aircraft " + data.Id +
                               "; it gets no tile.");
            continue;
        }
        if (_parts.aircraftViewButton == nullptr) {
            continue;
        }
        engine::ui::RectTransform* parent =
            data.IsUnlocked ? _parts.unlockedContentRect.Get() : _parts.lockedContentRect.Get();
        engine::GameObject& tileObject = _parts.aircraftViewButton->InstantiateWithoutInjection(parent);
        AircraftViewButton* tile = tileObject.GetComponent<AircraftViewButton>();
        if (tile == nullptr) {
            engine::Log::Error("Error. The aircraft tile template has no AircraftViewButton");
            // The copy already hangs under its group, so it has to be destroyed or it would stay
            // there as a dead tile.
            engine::Destroy(tileObject);
            continue;
        }
        tile->Initialize(uiManager, aircraftInitializer, data, mainInventory, hapticsService);
        _aircraftViewButtons.emplace_back(tile);
    }
    RebuildLayouts();
    _unlocked = aircraftInitializer.OnUnlock().Subscribe([this] { Unlocked(); });
}

AircraftViewButton* AircraftSelectionView::GetAircraftViewButton(const std::string& aircraftId) const {
    return cardview::FindTile(_aircraftViewButtons, aircraftId);
}

void AircraftSelectionView::Unlocked() {
    cardview::RegroupTiles(_aircraftViewButtons, _parts.unlockedContentRect.Get(),
                           _parts.lockedContentRect.Get());
    RebuildLayouts();
}

void AircraftSelectionView::RebuildLayouts() {
    cardview::RebuildLayouts(
        {_parts.contentRect.Get(), _parts.unlockedContentRect.Get(), _parts.lockedContentRect.Get()});
}

}  // namespace fendrel
