#pragma once
// The screen after a won level: the mission's rewards and the run's loot, and the button that asks
// for the next level.
#include "engine/core/Event.h"
#include "game/Scripts/UI/Screens/LevelEndScreen.h"

namespace fendrel {

class WinScreen : public LevelEndScreen {
public:
    WinScreen() : LevelEndScreen(true) {}

    // Raised when the continue button is clicked.
    engine::Event<> OnNextButtonPressed;

protected:
    void RaiseContinue() override { OnNextButtonPressed.Invoke(); }
};

}  // namespace fendrel
