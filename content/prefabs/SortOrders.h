#pragma once
// Every canvas sort order of the content, lowest first. A canvas draws, and takes taps, above
// every canvas with a lower order; the engine breaks ties by enable order, so no two layers share
// a number.
namespace content {

// The game's screens.
constexpr int kScreenSortingOrder = 0;
// The main menu's tab bar: over every screen, loaded ones too, under the pop-ups; the selected
// tab's own canvas lifts it over its neighbours.
constexpr int kTabBarSortingOrder = 2;
constexpr int kSelectedTabSortingOrder = 3;
// The damage numbers over the level objects: over the screens, under the controls.
constexpr int kDamageTextSortingOrder = 5;
// The in-flight HUD: over the gameplay screen and the damage numbers, under the controls.
constexpr int kHudSortingOrder = 7;
// The flight's joystick and buttons: over the screens, under every pop-up.
constexpr int kGameplayControlsSortingOrder = 10;
// Pop-ups count up from the UI manager's floor of 15: 16, 18, 20 ... (two per stacked pop-up).
constexpr int kPopUpSortingOrderFloor = 15;
// The tutorial overlay: above every pop-up, so the hole can point into one, under the blockers.
constexpr int kTutorialSortingOrder = 40;
// The UI manager's blocker while a view loads: above every pop-up, so no tap reaches one.
constexpr int kViewLoadBlockerSortingOrder = 45;
// The toast: over every pop-up, the tutorial overlay and the view blocker, under the loading screen.
constexpr int kToastSortingOrder = 48;
// Above the game's views, below the curtain.
constexpr int kLoadingScreenSortingOrder = 50;
constexpr int kCurtainSortingOrder = 100;
constexpr int kUIBlockerSortingOrder = 200;

}  // namespace content
