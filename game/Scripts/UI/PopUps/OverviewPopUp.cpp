/*
 * Keeps the click subscriptions of a pop-up's close and home buttons, so a derived pop-up can wire
 * them once its UI manager is set and drop them together.
 */
#include "game/Scripts/UI/PopUps/OverviewPopUp.h"

#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void OverviewPopUp::WireButtons(const std::vector<engine::Ref<engine::ui::Button>>& closeButtons,
                                engine::ui::Button* homeButton) {
    for (const auto& button : closeButtons) {
        if (button) {
            // Subscriptions are appended, so wiring twice without UnwireButtons in between would
            // make one click call Close twice.
            _closeClicks.push_back(button->OnClick().Subscribe([this] { Close(); }));
        }
    }
    if (homeButton != nullptr) {
        _homeClick =
            homeButton->OnClick().Subscribe([this] { _uiManager->ShowScreen<HomeScreen>().Forget(); });
    }
}

void OverviewPopUp::UnwireButtons() {
    _closeClicks.clear();
    _homeClick = {};
}

void OverviewPopUp::Close() {
    if (_uiManager != nullptr) {
        _uiManager->ReturnPopUp(this, false);
    }
}

}  // namespace fendrel
