#pragma once
// The contents of the game scene's home and gameplay screens.
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {
class GameplayScreen;
class HomeScreen;
}  // namespace fendrel

namespace content {

// The home board: top bar (coins, gems, league, vibration, settings), chapter and level, the
// current mission, the daily reward, power and capacity, and the four game upgrades. The play
// button and the tab bar go below 0.2 of the height.
void BuildHomeBoard(engine::BuildContext& ctx, fendrel::HomeScreen& home, engine::ui::RectTransform& panel);

// The flight's top bar: pause, coins, gems and the capacity gauge, with the level label below.
void BuildGameplayBoard(engine::BuildContext& ctx, fendrel::GameplayScreen& gameplay,
                        engine::ui::RectTransform& panel);

}  // namespace content
