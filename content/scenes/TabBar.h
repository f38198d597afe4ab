#pragma once
// The main menu's tab bar: five tabs along the bottom of the screen, each opening one screen.
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace fendrel {
class HomeScreen;
class UIManager;
}  // namespace fendrel

namespace content {

// One tab as authored: its caption and glyph, its lock (none when empty) and what it opens, the
// scene's home screen or the screen template of `screenKey`.
struct TabEntry {
    const char* name;
    const char* caption;
    const char* glyph;
    const char* lockKey;
    const char* screenKey;
    bool opensHome;
};

// Left to right. Each tab is 195 px wide, the selected one 300 px: the five fill the 1080 px
// width whichever is selected, and the tap scripts' points (x 0.09, 0.32, 0.50, 0.68, 0.91 at
// y 0.035) stay inside their tabs.
inline constexpr TabEntry kTabBar[] = {
    {"Shop", "Shop", "$", "lock_soon", "", false},
    {"Aircraft", "Aircraft", "\u2708", "lock_level2", "ui_aircraft_screen", false},
    {"Home", "Home", "\u2302", "", "", true},
    {"Skills", "Skills", "\u2605", "lock_level2", "ui_skill_screen", false},
    {"PitStop", "Pit Stop", "\u2692", "lock_mission3", "ui_pitstop_screen", false},
};
inline constexpr float kTabWidth = 195.0f;
inline constexpr float kTabHeight = 140.0f;

// Builds the bar under `parent` as the UI manager's bottom tabs, the home tab on `home`.
engine::GameObject& BuildTabBar(engine::BuildContext& ctx, engine::Transform& parent,
                                fendrel::UIManager& manager, fendrel::HomeScreen& home);

// The load-time checks of the bar's authored data.
void RegisterTabBarRules();

}  // namespace content
