#pragma once
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace fendrel {

// The counters of the gameplay screen that collected coins, gems and capacity pieces fly into.
enum class GameplayCounter { Coins, Gems, Capacity };

// The screen shown while a level is flown.
class GameplayScreen : public UIScreen {
public:
    // The rectangle a collectible of that kind flies to; null while the screen has no such counter.
    virtual engine::ui::RectTransform* CounterTarget(GameplayCounter counter) const {
        (void)counter;
        return nullptr;
    }
};

}  // namespace fendrel
