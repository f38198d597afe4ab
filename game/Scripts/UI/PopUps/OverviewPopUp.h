#pragma once
// What the aircraft and skill overview pop-ups share: close buttons that return the pop-up, and a
// home button that shows the home screen behind it (the pop-up stays open above it).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"

#include <vector>

namespace fendrel {

class IUIManager;

class OverviewPopUp : public UIPopUp {
public:
    // Returns the pop-up with its hide animation.
    void Close();

protected:
    // Wires the buttons to the UI manager the derived pop-up was given.
    void WireButtons(const std::vector<engine::Ref<engine::ui::Button>>& closeButtons,
                     engine::ui::Button* homeButton);
    void UnwireButtons();

    IUIManager* _uiManager = nullptr;

private:
    std::vector<engine::Subscription> _closeClicks;
    engine::Subscription _homeClick;
};

}  // namespace fendrel
