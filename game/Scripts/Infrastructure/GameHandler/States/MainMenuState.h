#pragma once
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/StateMachines/IState.h"

namespace fendrel {

// The home screen, waiting for Play. Before the introductory level is passed it starts the level at
// once, without a home screen.
class MainMenuState final : public IState {
public:
    ~MainMenuState() override;

    void Construct(IUIManager& uiManager, engine::SignalBus& signalBus,
                   IAircraftInitializer& aircraftInitializer, ISaveLoadService& saveLoadService);

    bool GameplayRequired() const { return _gameplayRequired; }

    void Enter() override;
    void Update() override {}
    void Exit() override;

    void PlayPressed();

private:
    engine::Task<> EnterAsync();

    IUIManager* _uiManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    engine::Ref<HomeScreen> _homeScreen;
    engine::Subscription _playButtonPressed;
    // Cancelled when the state goes with its scene: an Enter still waiting for its screen stops there.
    engine::CancellationTokenSource _lifetime;
    bool _gameplayRequired = false;
};

}  // namespace fendrel
