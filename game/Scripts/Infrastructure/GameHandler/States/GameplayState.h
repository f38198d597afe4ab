/*
 * Holds the outcome of the running level as two flags. The signal handlers set them, the state
 * machine polls them through the getters, and Exit clears them.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/StateMachines/IState.h"

namespace fendrel {

// A level in flight: listens for its outcome while current.
class GameplayState final : public IState {
public:
    void Construct(IUIManager& uiManager, engine::SignalBus& signalBus,
                   IAircraftInitializer& aircraftInitializer);

    bool GameLost() const { return _gameLost; }
    bool GameWon() const { return _gameWon; }

    void Enter() override;
    void Update() override {}
    void Exit() override;

    // Records the result without leaving the state, so the switch happens in the machine's own
    // tick and not inside the signal call.
    void OnLevelWon() { _gameWon = true; }
    void OnLevelLost() { _gameLost = true; }

private:
    IUIManager* _uiManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    // Kept from Enter so that Exit can remove exactly these two handlers, which capture this.
    engine::Subscription _levelLost;
    engine::Subscription _levelWon;
    bool _gameLost = false;
    bool _gameWon = false;
};

}  // namespace fendrel
