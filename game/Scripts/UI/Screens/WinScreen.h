#pragma once
// The screen after a won level: tells its listeners when the player asks for the next level.
#include "engine/core/Event.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class WinScreen : public UIScreen {
public:
    // Raised when the continue button is clicked.
    engine::Event<> OnNextButtonPressed;
};

}  // namespace fendrel
