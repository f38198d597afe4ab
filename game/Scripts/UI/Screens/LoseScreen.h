#pragma once
// The screen after a lost level: the run's loot, and the button that asks to retry.
#include "engine/core/Event.h"
#include "game/Scripts/UI/Screens/LevelEndScreen.h"

namespace fendrel {

class LoseScreen : public LevelEndScreen {
public:
    LoseScreen() : LevelEndScreen(false) {}

    // Raised when the continue button is clicked.
    engine::Event<> OnRetryButtonPressed;

protected:
    void RaiseContinue() override { OnRetryButtonPressed.Invoke(); }
};

}  // namespace fendrel
