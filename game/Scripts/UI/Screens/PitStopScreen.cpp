/*
 * Ties game time to the visible life of the screen. Construct has to run first, since Awake,
 * OnEnable and Continue dereference the services it stores. Awake hooks FreezeTime to the show
 * event and RestoreTime to the hide event; Continue and OnDestroy call RestoreTime as well. The
 * _holdsTime flag lets these paths overlap: the first one to arrive gives the scale back and the
 * rest do nothing.
 */
#include "game/Scripts/UI/Screens/PitStopScreen.h"

#include "engine/core/Time.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/HUDSystem/HUDResourceDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"

#include <memory>

namespace fendrel {

void PitStopScreen::Construct(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                              ISaveLoadService& saveLoadService, IInventory& mainInventory,
                              IHapticsService& hapticsService, ITransientInventory& transientInventory) {
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _hapticsService = &hapticsService;
    _transientInventory = &transientInventory;
}

void PitStopScreen::Awake() {
    UIScreen::Awake();
    if (HUDResourceDisplay* coins = _parts.coinsDisplay.Get()) {
        std::shared_ptr<UserInventory> user;
        _transientInventory->TryGetInventory(UserNames::OwnerId(), user);
        // Without the player's run inventory the counter shows 0.
        coins->Initialize(user.get());
    }
    if (engine::ui::Button* button = _parts.continueButton.Get()) {
        _continueClick = button->OnClick().Subscribe([this] { Continue(); });
    }
    _showing = OnShowing.Subscribe([this] { FreezeTime(); });
    _hiding = OnHiding.Subscribe([this] { RestoreTime(); });
}

// Runs on each enable, so the shop is initialised again every time the screen comes back, not once
// as the coin counter is.
void PitStopScreen::OnEnable() {
    if (fendrel::PitStopView* view = _parts.pitStopView.Get()) {
        view->Initialize(*_skillInitializer, *_mainInventory, *_transientInventory, *_hapticsService);
    }
}

void PitStopScreen::FreezeTime() {
    // A second show while frozen must not take the frozen scale for the one to give back.
    if (!_holdsTime) {
        // If the level ran at 0.5, 0.5 is kept here and RestoreTime later sets 0.5, not a fixed 1.
        _initialTimeScale = engine::Time::TimeScale();
        _holdsTime = true;
    }
    engine::Time::SetTimeScale(0);
}

void PitStopScreen::RestoreTime() {
    if (!_holdsTime) {
        return;
    }
    // Once this is cleared, a hide that follows Continue returns early and does not overwrite a
    // time scale set in between.
    _holdsTime = false;
    engine::Time::SetTimeScale(_initialTimeScale);
}

void PitStopScreen::Continue() {
    if (fendrel::PitStopView* view = _parts.pitStopView.Get()) {
        view->ApplySelectedSkills();
    }
    _hapticsService->Haptic(HapticTypes::MediumImpact);
    // Comes before the event, so listeners of OnContinue already run with the restored time scale.
    RestoreTime();
    OnContinue.Invoke();
}

void PitStopScreen::OnDestroy() {
    // A loaded screen can be destroyed without being hidden first.
    RestoreTime();
    _continueClick = {};
    _showing = {};
    _hiding = {};
}

}  // namespace fendrel
