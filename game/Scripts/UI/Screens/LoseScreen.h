#pragma once
// The screen after a lost level: tells its listeners when the player asks to retry.
#include "engine/core/Event.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class LoseScreen : public UIScreen {
public:
    // Raised when the continue button is clicked.
    engine::Event<> OnRetryButtonPressed;
};

}  // namespace fendrel
