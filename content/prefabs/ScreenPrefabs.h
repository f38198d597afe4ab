#pragma once
// The catalogue's menu screens and their pop-ups: the aircraft and skill screens with their
// overview pop-ups, the pit-stop screen, and the revive screen (placed in the game scene). Every
// catalogue view carries its own catalogue reference, as the UI manager expects. Their controls
// stay above the bottom 7% of the screen, where the menu's tab bar sits.
#include "engine/di/Prefab.h"

namespace content {

inline constexpr const char* kAircraftScreenKey = "ui_aircraft_screen";
inline constexpr const char* kAircraftOverviewKey = "ui_aircraft_overview";
inline constexpr const char* kSkillScreenKey = "ui_skill_screen";
inline constexpr const char* kSkillOverviewKey = "ui_skill_overview";
inline constexpr const char* kPitStopScreenKey = "ui_pitstop_screen";
inline constexpr const char* kReviveScreenKey = "ui_revive_screen";

// The points (fractions of the screen from its bottom-left corner) the tap scripts press.
namespace tap {
inline constexpr float kFirstTileX = 0.25f, kFirstTileY = 0.70f;
inline constexpr float kScreenCloseX = 0.90f, kScreenHomeX = 0.10f, kScreenButtonsY = 0.92f;
inline constexpr float kPopUpCloseX = 0.90f, kPopUpHomeX = 0.10f, kPopUpButtonsY = 0.90f;
inline constexpr float kAircraftUpgradeX = 0.30f, kEquipX = 0.70f, kSkillUpgradeX = 0.50f;
inline constexpr float kOverviewButtonsY = 0.20f;
inline constexpr float kContinueX = 0.50f, kContinueY = 0.24f;
inline constexpr float kSlotsY = 0.35f;
inline constexpr float kRerollX = 0.50f, kRerollY = 0.15f;
}  // namespace tap

// The aircraft list under a header with the home and close buttons and the inventory counters.
void BuildAircraftScreen(engine::BuildContext& ctx, engine::GameObject& root);
// The skill list under its header and counters.
void BuildSkillScreen(engine::BuildContext& ctx, engine::GameObject& root);
// The selected aircraft's or skill's details over a dimmed screen, with the close and home
// buttons and the counters of what the next step costs.
void BuildAircraftOverview(engine::BuildContext& ctx, engine::GameObject& root);
void BuildSkillOverview(engine::BuildContext& ctx, engine::GameObject& root);
// The skill shop with the run's coins above it and CONTINUE between the slots and the reroll.
void BuildPitStopScreen(engine::BuildContext& ctx, engine::GameObject& root);
// "REVIVE?" and the countdown in a frame over a dimmed screen.
void BuildReviveScreen(engine::BuildContext& ctx, engine::GameObject& root);

// Registers the templates above under their manifest names.
void RegisterScreenPrefabs();

}  // namespace content
