#pragma once
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"
#include "game/Scripts/Utilities/StateMachines/IState.h"

namespace fendrel {

// The first state of a "Game" scene: releases the UI and is finished at once.
class InitializeGameState final : public IState {
public:
    void Construct(IUIBlocker& uiBlocker) { _uiBlocker = &uiBlocker; }

    bool Finished() const { return _finished; }

    void Enter() override;
    void Update() override {}
    void Exit() override { _finished = false; }

private:
    IUIBlocker* _uiBlocker = nullptr;
    bool _finished = false;
};

}  // namespace fendrel
