#pragma once
// Templates of the aircraft collection views: the aircraft tile of the aircraft list.
#include "engine/di/Prefab.h"

namespace content {

// Tile height in reference pixels (the list is laid out in a 1080 px wide column).
inline constexpr float kAircraftTileHeight = 230.0f;

// The tile: a panel with the aircraft glyph, its title, and the three states (level with the
// upgrade button; unlock cards with their bar and gem price; "Available soon" with the price), and
// the equipped marker.
void BuildAircraftTile(engine::BuildContext& ctx, engine::GameObject& root);

// The template, one object for the run.
const engine::Prefab& AircraftTilePrefab();

}  // namespace content
