/*
 * Subscribes to the two outcome signals on entry and drops them on exit. In between, a signal
 * merely sets a flag, which the state machine's transitions read.
 */
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"

#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"

namespace fendrel {

void GameplayState::Construct(IUIManager& uiManager, engine::SignalBus& signalBus,
                              IAircraftInitializer& aircraftInitializer) {
    _uiManager = &uiManager;
    _signalBus = &signalBus;
    _aircraftInitializer = &aircraftInitializer;
}

void GameplayState::Enter() {
    // Subscribed before the gameplay screen is asked for, so an outcome is caught even while that
    // screen is still loading.
    _levelLost = _signalBus->Subscribe<LoseLevelSignal>([this] { OnLevelLost(); });
    _levelWon = _signalBus->Subscribe<WinLevelSignal>([this] { OnLevelWon(); });
    _uiManager->HideMainMenu();
    _uiManager->ShowScreen<GameplayScreen>().Forget();
    _aircraftInitializer->TryUnsubscribe();
}

void GameplayState::Exit() {
    _signalBus->TryUnsubscribe<LoseLevelSignal>(_levelLost);
    _signalBus->TryUnsubscribe<WinLevelSignal>(_levelWon);
    // Cleared so that entering this state again would not end the level at once on the old result.
    _gameLost = false;
    _gameWon = false;
}

}  // namespace fendrel
