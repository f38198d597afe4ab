/*
 * Opens the main menu and turns a Play press into a request for gameplay. Enter starts a coroutine
 * that either shows the home screen and subscribes to its button, or skips both when the
 * introductory tutorial has not been passed. Both ways end in PlayPressed, whose flag the state
 * machine polls.
 */
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"

#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>

namespace fendrel {

MainMenuState::~MainMenuState() {
    _lifetime.Cancel();
}

void MainMenuState::Construct(IUIManager& uiManager, engine::SignalBus& signalBus,
                              IAircraftInitializer& aircraftInitializer, ISaveLoadService& saveLoadService) {
    _uiManager = &uiManager;
    _signalBus = &signalBus;
    _aircraftInitializer = &aircraftInitializer;
    _saveLoadService = &saveLoadService;
}

void MainMenuState::Enter() {
    EnterAsync().Forget();
}

engine::Task<> MainMenuState::EnterAsync() {
    const engine::CancellationToken alive = _lifetime.Token();
    _aircraftInitializer->TrySubscribe();
    _uiManager->ShowMainMenu();

    const auto& passed = _saveLoadService->PersistentData().TutorialProgressData.PassedTutorialIds;
    // With an empty list of passed ids, find returns end, so the level starts at once and no home
    // screen is loaded.
    if (std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) == passed.end()) {
        PlayPressed();
        co_return;
    }

    HomeScreen* homeScreen = co_await _uiManager->ShowScreen<HomeScreen>();
    // The state may have been destroyed while the screen was loading, so this comes before the
    // members are written.
    if (alive.IsCancellationRequested() || homeScreen == nullptr) {
        co_return;
    }
    _homeScreen = homeScreen;
    _playButtonPressed = homeScreen->OnPlayButtonPressed.Subscribe([this] { PlayPressed(); });
}

void MainMenuState::PlayPressed() {
    // The flag is a request: the switch happens when the machine next tests it.
    _gameplayRequired = true;
    _signalBus->Fire<StartLevelSignal>();
}

void MainMenuState::Exit() {
    // Unset when the introductory path was taken, in which case there is no subscription to drop.
    if (_homeScreen) {
        _playButtonPressed.Unsubscribe();
    }
    _gameplayRequired = false;
}

}  // namespace fendrel
