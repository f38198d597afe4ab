#pragma once
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

// The screen shown while a level is flown.
class GameplayScreen : public UIScreen {};

}  // namespace fendrel
