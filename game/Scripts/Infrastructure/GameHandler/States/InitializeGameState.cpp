/*
 * Turns multi-touch off, lifts the UI block and reports itself finished, all within Enter.
 */
#include "game/Scripts/Infrastructure/GameHandler/States/InitializeGameState.h"

#include "engine/platform/input/Input.h"

namespace fendrel {

void InitializeGameState::Enter() {
    engine::Input::SetMultiTouchEnabled(false);
    _uiBlocker->UnblockCompletely();
    _finished = true;
}

}  // namespace fendrel
