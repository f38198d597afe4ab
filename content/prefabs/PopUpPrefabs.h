#pragma once
// The catalogue's pop-ups of the main menu and the flight (loot box, loot items, progress,
// settings, pause), the mission row of the progress pop-up, and the run's toast. Every pop-up
// template carries its own catalogue reference, as the UI manager expects.
#include "content/prefabs/UiBuild.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace content {

inline constexpr const char* kLootBoxPopUpKey = "ui_loot_box_popup";
inline constexpr const char* kLootItemPopUpKey = "ui_loot_item_popup";
inline constexpr const char* kProgressPopUpKey = "ui_progress_popup";
inline constexpr const char* kSettingsPopUpKey = "ui_settings_popup";
inline constexpr const char* kPausePopUpKey = "ui_pause_popup";
inline constexpr const char* kLootBoxModelKey = "model_lootbox";

// The pips of the loot-box pop-up: the fifth tap opens the box.
inline constexpr int kLootBoxPips = 4;
inline constexpr float kMissionRowHeight = 110.0f;

void BuildLootBoxPopUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildLootItemPopUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildProgressPopUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildSettingsPopUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildPausePopUp(engine::BuildContext& ctx, engine::GameObject& root);

// A mission of the progress pop-up.
void BuildMissionRow(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& MissionRowPrefab();

// The toast of the project context, on its own canvas above every pop-up.
void BuildToast(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content

namespace content::ui {

// A node of `size` reference pixels centred on the point (x, y) of its parent (fractions from the
// bottom-left corner).
engine::ui::RectTransform& At(engine::BuildContext& ctx, std::string name, engine::Transform& parent, float x,
                              float y, float width, float height);

// The round close button of a pop-up, a ✖ on the panel edge colour.
engine::ui::Button& AddCloseButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent, float x,
                                   float y);
// The same button with another glyph (the home button's ⌂).
engine::ui::Button& AddGlyphButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent, float x,
                                   float y, std::string name, std::string_view glyph);

}  // namespace content::ui

namespace content {

// The pop-ups and the toast, under the builder names manifest.json gives them.
void RegisterPopUpPrefabs();

}  // namespace content
