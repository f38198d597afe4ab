#pragma once
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

// A view shown over the screens, stacked and sorted by the UI manager apart from them.
class UIPopUp : public UIScreen {};

}  // namespace fendrel
