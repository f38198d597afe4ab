#pragma once
// The contents of the game scene's home and gameplay screens.
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace fendrel {
class GameplayScreen;
class HomeScreen;
class LoseScreen;
class WinScreen;
}  // namespace fendrel

namespace content {

// The primary button of the home, win and lose screens (Play, NEXT, RETRY): the tap scripts press
// it at this point.
inline constexpr float kMainButtonX = 0.50f;
inline constexpr float kMainButtonY = 0.17f;
inline constexpr float kMainButtonWidth = 560.0f;
inline constexpr float kMainButtonHeight = 160.0f;

// The home board: top bar (coins, gems, league, vibration, settings), chapter and level, the
// current mission, the daily reward, power and capacity, the four game upgrades and Play.
void BuildHomeBoard(engine::BuildContext& ctx, fendrel::HomeScreen& home, engine::ui::RectTransform& panel);

// A won level: "Mission Complete", the mission played, the reward rows and NEXT.
void BuildWinBoard(engine::BuildContext& ctx, fendrel::WinScreen& win, engine::ui::RectTransform& panel);
// A lost level: "Crashed!", the mission played, the loot rows and RETRY.
void BuildLoseBoard(engine::BuildContext& ctx, fendrel::LoseScreen& lose, engine::ui::RectTransform& panel);

// The flight's top bar: pause, coins, gems and the capacity gauge, with the level label below.
void BuildGameplayBoard(engine::BuildContext& ctx, fendrel::GameplayScreen& gameplay,
                        engine::ui::RectTransform& panel);

}  // namespace content
