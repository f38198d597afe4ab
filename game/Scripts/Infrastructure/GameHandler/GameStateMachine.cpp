/*
 * Builds the five states through the factory, wires them into a graph and enters the first one.
 * The transitions are conditions that read flags on the states: a state never switches the machine
 * itself, it raises a flag and waits for the machine to test it. Entering a state is logged by its
 * concrete type.
 */
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

#include <typeinfo>

namespace fendrel {

GameStateMachine::~GameStateMachine() {
    // Before the states go: no tick may reach them afterwards.
    Stop();
}

void GameStateMachine::Construct(ICoroutineRunner& coroutineRunner, IStateFactory& stateFactory) {
    SetCoroutineRunner(coroutineRunner);

    _initializeState = stateFactory.GetState<InitializeGameState>();
    _mainMenuState = stateFactory.GetState<MainMenuState>();
    _gameplayState = stateFactory.GetState<GameplayState>();
    _loseState = stateFactory.GetState<LoseState>();
    _winState = stateFactory.GetState<WinState>();

    // The conditions below capture these raw pointers. They stay valid because the unique_ptr
    // members keep the states alive and the destructor stops the machine before those members are
    // released.
    InitializeGameState* initialize = _initializeState.get();
    MainMenuState* mainMenu = _mainMenuState.get();
    GameplayState* gameplay = _gameplayState.get();
    LoseState* lose = _loseState.get();
    WinState* win = _winState.get();

    AddTransition(*initialize, *mainMenu, [initialize] { return initialize->Finished(); });
    AddTransition(*mainMenu, *gameplay, [mainMenu] { return mainMenu->GameplayRequired(); });
    // Loss is tested before win: both in one frame end the level lost.
    AddTransition(*gameplay, *lose, [gameplay] { return gameplay->GameLost(); });
    AddTransition(*gameplay, *win, [gameplay] { return gameplay->GameWon(); });
    AddTransition(*lose, *mainMenu, [lose] { return lose->MainMenuRequired(); });
    AddTransition(*win, *mainMenu, [win] { return win->MainMenuRequired(); });

    // Comes last, when the graph is complete: entering this state already sets the flag its
    // outgoing transition tests.
    SetState(*initialize);
}

void GameStateMachine::OnStateEntered(IState& state) {
    engine::Log::Info("GameStateMachine: entered {}", engine::TypeName(typeid(state)));
}

}  // namespace fendrel
