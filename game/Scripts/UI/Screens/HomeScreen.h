#pragma once
// The main-menu screen: tells its listeners when the player asks to play.
#include "engine/core/Event.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class HomeScreen : public UIScreen {
public:
    // Raised when the play button is pressed down.
    engine::Event<> OnPlayButtonPressed;
};

}  // namespace fendrel
