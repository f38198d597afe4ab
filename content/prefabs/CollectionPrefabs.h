#pragma once
// Templates of the collection views: the tiles of the aircraft and skill lists.
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Tile height in reference pixels (the list is laid out in a 1080 px wide column).
inline constexpr float kAircraftTileHeight = 230.0f;

// The tile: a panel with the aircraft's icon, its title, and the three states (level with the
// upgrade button; unlock cards with their bar and gem price; "Available soon" with the price), and
// the equipped marker.
void BuildAircraftTile(engine::BuildContext& ctx, engine::GameObject& root);

// The template, one object for the run.
const engine::Prefab& AircraftTilePrefab();

// The skill tile: the aircraft tile's states beside a badge in the colours of the skill's rarity.
void BuildSkillTile(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillTilePrefab();

}  // namespace content

namespace content {

// A pit-stop slot: an edged cell whose container holds the item, with the outline and the
// replace and upgrade markers (hidden until a drag shows them).
void BuildSkillSlot(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillSlotPrefab();

// A skill item: the skill's icon on the rarity colour, its level, and a row of seven level stars.
void BuildSkillItem(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillItemPrefab();

}  // namespace content

namespace content {

inline constexpr float kLootRowHeight = 120.0f;

// A loot row: the item's icon and its "x{amount}" on an edged panel, faded out until it plays.
void BuildLootRow(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& LootRowPrefab();
// The column the loot rows stack in, top down from the top of `area`, growing with its rows.
engine::ui::RectTransform& AddLootColumn(engine::BuildContext& ctx, engine::ui::RectTransform& area);

// A rarity pip of the loot box: a dark square with the lit one over it, hidden until it lights.
void BuildLootPip(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& LootPipPrefab();

}  // namespace content

namespace content {

// The aircraft details of the overview pop-up: the title, the spinning render, the description,
// the level with the upgrade, the four stats, and the equip button or the gem unlock with its
// cards. The inventory counters are the pop-up's.
void BuildAircraftDetails(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& AircraftDetailsPrefab();

// The skill details: the title on the rarity's header, the icon on its badge, the description,
// the level with the upgrade, or the gem unlock with its cards.
void BuildSkillDetails(engine::BuildContext& ctx, engine::GameObject& root);
const engine::Prefab& SkillDetailsPrefab();

}  // namespace content
