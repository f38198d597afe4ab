/*
 * Shows the aircraft the service reports as selected and lets the player unlock, upgrade or equip
 * it. SetParts wires the buttons; Initialize then looks up the settings and the saved record,
 * listens to the service and the slots, and draws everything. From there UpdateUnlock and
 * UpdateProgress redraw from the record, which TryUnlock writes in place, while TryUpgrade hands
 * the level step to the service. The selection must be made before Initialize, since the id is
 * read only there and in Select.
 */
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"

#include "engine/core/Log.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockProgress.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/AircraftViewSystem/ObjectRenderDisplay.h"
#include "game/Scripts/UI/AircraftViewSystem/StatDisplay.h"
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <exception>

namespace fendrel {

namespace {

// Passes null through, so a part missing from the scene data yields no object instead of a null
// dereference.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

}  // namespace

void AircraftDetailsView::SetParts(Parts parts) {
    _parts = std::move(parts);
    _selectClick = {};
    _unlockClick = {};
    _upgradeClick = {};
    if (engine::ui::Button* button = _parts.selectButton.Get()) {
        _selectClick = button->OnClick().Subscribe([this] { Select(); });
    }
    if (AircraftUnlockButton* unlock = _parts.aircraftUnlockButton.Get()) {
        _unlockClick = unlock->OnUnlock.Subscribe([this] { TryUnlock(); });
    }
    if (AircraftUpgradeButton* upgrade = _parts.aircraftUpgradeButton.Get()) {
        _upgradeClick = upgrade->OnUpgrade.Subscribe([this] { TryUpgrade(); });
    }
}

void AircraftDetailsView::Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                                     ISaveLoadService& saveLoadService, IInventory& mainInventory,
                                     IUIObjectRender& uiObjectRender) {
    // Done before any lookup, so an aircraft without settings, which returns early below, doesn't
    // stay wired to the previous one's events.
    UnsubscribeServices();
    _uiManager = &uiManager;
    _aircraftInitializer = &aircraftInitializer;
    _mainInventory = &mainInventory;
    _uiObjectRender = &uiObjectRender;
    _aircraftDatas = &saveLoadService.PersistentData().AircraftDatas;
    _selectedId = aircraftInitializer.SelectedAircraftId();
    _aircraftSettings = aircraftInitializer.GetSettings(_selectedId);
    // Cleared because the search below may find nothing; a record kept from an earlier call would
    // then be drawn or changed under the new settings.
    _aircraftData = nullptr;
    if (_aircraftSettings == nullptr) {
        // With null settings this only logs the id that was not found.
        UpdateVisual();
        return;
    }
    _slots.Bind(mainInventory, _aircraftSettings->Upgrade(), _aircraftSettings->Unlock());

    _unlocked = aircraftInitializer.OnUnlock().Subscribe([this] { UpdateUnlock(); });
    _upgraded = aircraftInitializer.OnUpgrade().Subscribe([this] { UpdateProgress(); });
    _slots.Listen([this] { UpdateUnlock(); }, [this] { UpdateProgress(); });
    // The pointer refers into the saved list itself, so writes through it change the persistent
    // data; the list must not move its elements while the view uses it. The first matching id
    // wins. With no match the title and render are still requested, but UpdateProgress and
    // UpdateUnlock return early.
    for (AircraftData& data : _aircraftDatas->AircraftDataList) {
        if (data.Id == _aircraftSettings->Id()) {
            _aircraftData = &data;
            break;
        }
    }
    // Follows the search because the counters depend on the record's IsUnlocked.
    UpdateVisual();
    UpdateProgress();
    UpdateUnlock();
}

void AircraftDetailsView::ShowCounters() {
    ShowInventoryCounters(_parts.gemInventoryDisplay.Get(), _parts.coinInventoryDisplay.Get(),
                          _parts.cardInventoryDisplay.Get(),
                          _aircraftData != nullptr && _aircraftData->IsUnlocked);
}

void AircraftDetailsView::UpdateVisual() {
    if (_aircraftSettings == nullptr) {
        engine::Log::Error("Error. AircraftSettings is Null for id " + _selectedId + ".");
        return;
    }
    ShowCounters();
    cardview::SetText(_parts.titleLabel.Get(), _aircraftSettings->Title());
    cardview::SetText(_parts.descriptionLabel.Get(), " <color=yellow>" + _aircraftSettings->Title() +
                                                         "</color>: " + _aircraftSettings->Description());
    // The task is left to finish by itself, so drawing the texts doesn't wait for the render.
    RequestRender(_aircraftSettings->Id()).Forget();
}

void AircraftDetailsView::UpdateProgress() {
    if (_aircraftSettings == nullptr || _aircraftData == nullptr) {
        return;
    }
    const AircraftData& data = *_aircraftData;
    cardview::SetText(_parts.levelLabel.Get(), "Lv." + std::to_string(data.Level));
    for (const engine::Ref<StatDisplay>& stat : _parts.statDisplays) {
        if (stat) {
            stat->UpdateStat(_aircraftSettings->Upgrade(), data.Level, data.IsUnlocked);
        }
    }
    if (AircraftUpgradeButton* upgrade = _parts.aircraftUpgradeButton.Get()) {
        // The button gets the level an upgrade would lead to: at Level 3 the label reads "Lv.3"
        // and the button is given 4.
        upgrade->UpdateButton(_aircraftSettings->Upgrade(), _slots.cards, _slots.coins, data.Level + 1);
    }
}

void AircraftDetailsView::UpdateUnlock() {
    if (_aircraftSettings == nullptr || _aircraftData == nullptr) {
        return;
    }
    ShowCounters();
    // One flag drives both pairs: locked shows the unlock button and its progress, unlocked shows
    // select and upgrade.
    const bool unlocked = _aircraftData->IsUnlocked;
    cardview::Show(ObjectOf(_parts.selectButton.Get()), unlocked);
    cardview::Show(ObjectOf(_parts.aircraftUpgradeButton.Get()), unlocked);
    cardview::Show(ObjectOf(_parts.aircraftUnlockButton.Get()), !unlocked);
    cardview::Show(ObjectOf(_parts.aircraftUnlockProgress.Get()), !unlocked);
    if (AircraftUnlockButton* unlock = _parts.aircraftUnlockButton.Get()) {
        unlock->UpdateButton(_aircraftSettings->Unlock(), _slots.gems);
    }
    if (AircraftUnlockProgress* progress = _parts.aircraftUnlockProgress.Get()) {
        progress->UpdateProgress(_aircraftSettings->Unlock(), *_aircraftData);
    }
}

void AircraftDetailsView::TryUnlock() {
    // Testing the record is enough: Initialize searches for one only after it has found the
    // settings. A refused payment ends here with IsUnlocked unchanged.
    if (_aircraftData == nullptr || !TryPayUnlock(_aircraftSettings->Unlock(), _slots.gems)) {
        return;
    }
    // Set before the service is told, so whatever reads the record from there on finds the
    // aircraft unlocked.
    _aircraftData->IsUnlocked = true;
    _aircraftInitializer->UpdateUnlocking();
    UpdateUnlock();
    UpdateProgress();
}

void AircraftDetailsView::TryUpgrade() {
    // Payment comes first, and the level isn't written here. The redraw comes through the
    // OnUpgrade and slot handlers set in Initialize, not from this method.
    if (_aircraftData != nullptr &&
        TryPayUpgrade(_aircraftSettings->Upgrade(), _aircraftData->Level, _slots.cards, _slots.coins)) {
        _aircraftInitializer->AddUpgrade(_aircraftSettings->Id(), 1);
    }
}

void AircraftDetailsView::Select() {
    if (_aircraftInitializer == nullptr) {
        return;
    }
    // Kept as a separate string so that clearing the selection can't change it. Equipping precedes
    // the clearing, and OnSelected fires last, when both calls are done.
    const std::string selected = _aircraftInitializer->SelectedAircraftId();
    _aircraftInitializer->EquipAircraft(selected);
    _aircraftInitializer->SetSelectedAircraft("");
    OnSelected.Invoke();
}

// The id is taken by value because the task can run on after the caller's argument is gone.
engine::Task<> AircraftDetailsView::RequestRender(std::string aircraftId) {
    // The view may be destroyed during the wait. This reference tells afterwards whether it still
    // exists, and must be tested before any member is read.
    const engine::Ref<AircraftDetailsView> self(this);
    // If request 2 starts while 1 is waiting, 1 wakes to find 1 != 2 and leaves the display alone.
    const uint64_t request = ++_renderRequest;
    IUIObjectRender* render = _uiObjectRender;
    const AircraftSettings* settings = _aircraftInitializer->GetSettings(aircraftId);
    if (render == nullptr || settings == nullptr) {
        co_return;
    }
    try {
        engine::Task<std::shared_ptr<ObjectRenderer>> requested = render->RequestRenderer(
            screenId, settings->AssetReference(), UIObjectRender::plane_camera_fov,
            UIObjectRender::plane_local_position, UIObjectRender::plane_local_eulerAngles);
        std::shared_ptr<ObjectRenderer> stage = co_await requested;
        // The pop-up may have closed, or a newer request may own the stage now.
        if (!self || request != _renderRequest || stage == nullptr) {
            // The camera is switched off only when the view is gone; after a newer request it
            // stays on, since that request may be using the same stage.
            if (stage != nullptr && !self && stage->RenderCamera) {
                if (engine::Camera* camera = stage->RenderCamera->Camera()) {
                    camera->SetEnabled(false);
                }
            }
            co_return;
        }
        if (ObjectRenderDisplay* display = _parts.objectRenderDisplay.Get()) {
            display->SetRawImage(stage->RenderTexture, stage->Object.Get(), stage->RenderCamera.Get());
        }
    } catch (const std::exception& error) {
        // The caller doesn't await this task, so a failure is logged here.
        engine::Log::Error(std::string("Error. The aircraft render failed: ") + error.what());
    }
}

// Drops what Initialize subscribed and keeps the button clicks from SetParts, so Initialize can be
// called again without rewiring.
void AircraftDetailsView::UnsubscribeServices() {
    _unlocked = {};
    _upgraded = {};
    _slots.Drop();
}

void AircraftDetailsView::Deinitialize() {
    UnsubscribeServices();
}

void AircraftDetailsView::OnDestroy() {
    _slots.Drop();
    _selectClick = {};
    _unlockClick = {};
    _upgradeClick = {};
    // The view can be destroyed without having been initialized, and then has no service to reset.
    if (_aircraftInitializer != nullptr) {
        _aircraftInitializer->SetSelectedAircraft("");
    }
}

}  // namespace fendrel
