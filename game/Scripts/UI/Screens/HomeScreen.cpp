/*
 * Sets up the main menu's displays in Awake and turns a press on the play button into
 * OnPlayButtonPressed. Construct must run first, since the displays receive its services by
 * reference. The daily reward display follows visibility instead: OnEnable initialises it and
 * OnDisable takes it down. OnDestroy takes it down as well and removes what the screen added to
 * the play button.
 */
#include "game/Scripts/UI/Screens/HomeScreen.h"

#include "game/Scripts/UI/Buttons/ProgressButton.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/Displays/LevelDisplay.h"
#include "game/Scripts/UI/Displays/PowerDisplay.h"
#include "game/Scripts/UI/Displays/WeaponCapacityDisplay.h"
#include "game/Scripts/UI/GameUpgradeViewSystem/GameUpgradeButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

namespace fendrel {

void HomeScreen::Construct(IUIManager& uiManager, IGameModeSelector* gameModeSelector,
                           IDailyRewardManager& dailyRewardManager, IUIObjectRender* uiObjectRender,
                           IAircraftInitializer* aircraftInitializer, IMessageNotificator& messageNotificator,
                           TutorialsManager* tutorialsManager, ISaveLoadService& saveLoadService,
                           IGameUpgradeInitializer& gameUpgradeInitializer, IStatInitializer& statInitializer,
                           IChapterManager& chapterManager, IHapticsService& hapticsService) {
    _uiManager = &uiManager;
    // The parameters taken as pointers may be null, which is why OnEnable tests the tutorials
    // manager before calling it.
    _gameModeSelector = gameModeSelector;
    _dailyRewardManager = &dailyRewardManager;
    _uiObjectRender = uiObjectRender;
    _aircraftInitializer = aircraftInitializer;
    _messageNotificator = &messageNotificator;
    _tutorialsManager = tutorialsManager;
    _saveLoadService = &saveLoadService;
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _statInitializer = &statInitializer;
    _chapterManager = &chapterManager;
    _hapticsService = &hapticsService;
}

void HomeScreen::Awake() {
    UIScreen::Awake();
    HookPlayButton();
    if (LevelDisplay* display = _parts.levelDisplay.Get()) {
        display->Initialize(*_saveLoadService, *_chapterManager);
    }
    if (ChapterDisplay* display = _parts.chapterDisplay.Get()) {
        display->Initialize(*_saveLoadService);
    }
    if (GameUpgradesDisplay* display = _parts.gameUpgradesDisplay.Get()) {
        display->Initialize(*_gameUpgradeInitializer, *_chapterManager, *_statInitializer);
    }
    InitializeDailyReward();
    if (WeaponCapacityDisplay* display = _parts.weaponCapacityDisplay.Get()) {
        display->Initialize(*_gameUpgradeInitializer, *_statInitializer);
    }
    if (PowerDisplay* display = _parts.powerDisplay.Get()) {
        display->Initialize(*_gameUpgradeInitializer, *_statInitializer);
    }
    if (ProgressButton* button = _parts.progressButton.Get()) {
        button->Initialize(*_chapterManager, *_uiManager, *_hapticsService);
    }
}

void HomeScreen::HookPlayButton() {
    engine::ui::Button* button = _parts.playButton.Get();
    if (button == nullptr) {
        return;
    }
    engine::GameObject& go = button->GetGameObject();
    engine::ui::EventTrigger* trigger = go.GetComponent<engine::ui::EventTrigger>();
    // A trigger already on the button is reused, so entries that others put there keep working.
    if (trigger == nullptr) {
        trigger = &go.AddComponent<engine::ui::EventTrigger>();
    }
    _trigger = trigger;
    // The entry belongs to the trigger; the screen keeps its address to be able to remove just
    // this one later.
    _pointerDownEntry = &trigger->AddEntry(engine::ui::EventTriggerType::PointerDown);
    _pointerDown = _pointerDownEntry->callback.Subscribe(
        [this](engine::ui::PointerEventData&) { OnPlayButtonPressed.Invoke(); });
}

void HomeScreen::UnhookPlayButton() {
    // The screen's own handler has to go first, because the entry is removed only at a handler
    // count of 0. If someone else has subscribed to the same entry, the count is still 1 and the
    // entry stays for them.
    _pointerDown.Unsubscribe();
    engine::ui::EventTrigger* trigger = _trigger.Get();
    // The trigger is tested before the entry is touched, as the entry's address means nothing once
    // its trigger is gone.
    if (trigger != nullptr && _pointerDownEntry != nullptr &&
        _pointerDownEntry->callback.HandlerCount() == 0) {
        trigger->RemoveEntry(*_pointerDownEntry);
    }
    _pointerDownEntry = nullptr;
    _trigger = nullptr;
}

void HomeScreen::InitializeDailyReward() {
    if (DailyRewardProgressDisplay* display = _parts.dailyRewardProgressDisplay.Get()) {
        display->Initialize(*_uiManager, *_dailyRewardManager, *_messageNotificator);
    }
}

void HomeScreen::OnEnable() {
    // OnDisable deinitialises the display, so it has to be set up again each time the screen comes
    // back.
    InitializeDailyReward();
    if (_tutorialsManager != nullptr) {
        (void)_tutorialsManager->ExistsTutorialToShowNow();
    }
}

void HomeScreen::OnDisable() {
    if (DailyRewardProgressDisplay* display = _parts.dailyRewardProgressDisplay.Get()) {
        display->Deinitialize();
    }
}

void HomeScreen::OnDestroy() {
    // Covers a screen that is destroyed without being disabled first; otherwise the display can be
    // deinitialised twice in a row.
    OnDisable();
    UnhookPlayButton();
}

}  // namespace fendrel
