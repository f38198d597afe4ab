/*
 * Subscribes to the button's click in Start; the UI manager is used only on a press, so Construct
 * must precede that.
 */
#include "game/Scripts/UI/PauseUI/PauseButton.h"

#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void PauseButton::Start() {
    if (engine::ui::Button* button = _button.Get()) {
        _click = button->OnClick().Subscribe(
            [this] { _uiManager->ShowPopUpWithReference(_pauseReference, nullptr); });
    }
}

}  // namespace fendrel
