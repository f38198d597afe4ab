#pragma once
// The flow of one "Game" scene: initialize -> main menu -> gameplay -> lose or win. Made when the
// scene's container first injects it, it enters the initialize state at once; its first tick (in
// Run) moves to the main menu. The end states leave only by reloading the scene, which builds a
// fresh machine.
#include "game/Scripts/Factories/States/IStateFactory.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/InitializeGameState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/LoseState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/WinState.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"
#include "game/Scripts/Utilities/StateMachines/SelfRunningStateMachine.h"

#include <memory>

namespace fendrel {

class GameStateMachine final : public SelfRunningStateMachine {
public:
    GameStateMachine() = default;
    ~GameStateMachine() override;

    void Construct(ICoroutineRunner& coroutineRunner, IStateFactory& stateFactory);

protected:
    // One log line a state, so that a headless run shows how each level ended.
    void OnStateEntered(IState& state) override;

private:
    // The machine owns its states; they live as long as the scene that made it.
    std::unique_ptr<InitializeGameState> _initializeState;
    std::unique_ptr<MainMenuState> _mainMenuState;
    std::unique_ptr<GameplayState> _gameplayState;
    std::unique_ptr<LoseState> _loseState;
    std::unique_ptr<WinState> _winState;
};

}  // namespace fendrel
