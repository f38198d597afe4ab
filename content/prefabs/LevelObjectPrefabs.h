#pragma once
// The level objects' templates: the stat gates of each stat, with and without a brick wall, the
// weapon gate, the weapon-upgrade platform, the floating damage number and the level objects'
// effects (the brick burst, the upgrade burst and a pick-up burst in each stat's colour).
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <string>

namespace content {

// A stat gate of `stat`; `walled` puts a 5 x 3 brick wall in front of its pane.
engine::PrefabBuilder StatGateBuilder(fendrel::StatId stat, bool walled);
// A damage number: white, 50 px, on a root rectangle of its own.
void BuildDamageText(engine::BuildContext& ctx, engine::GameObject& root);
// The weapon gate: a 6 u arch with three spinning stands at x -2, 0 and 2; it fills itself with
// Capacity weapons when the level sets it up.
void BuildWeaponGate(engine::BuildContext& ctx, engine::GameObject& root);
// The weapon-upgrade platform: a six-sided dais with six stands laid out by formation_platform6, a
// progress bar and the level label; it hands its weapons to the nearest weapon gate when passed.
void BuildUpgradePlatform(engine::BuildContext& ctx, engine::GameObject& root);
// Where a brick of a gate's wall vanishes.
void BuildBrickVfx(engine::BuildContext& ctx, engine::GameObject& root);
// Where the upgrade platform raises its weapons' level.
void BuildUpgradeVfx(engine::BuildContext& ctx, engine::GameObject& root);
// Played on the aircraft as it takes a stat gate's bonus, in the stat's colour.
engine::PrefabBuilder PickUpVfxBuilder(fendrel::StatId stat);
// The catalogue key of that effect ("vfx_pickup_damage", ...).
std::string PickUpVfxKey(fendrel::StatId stat);
void RegisterLevelObjectPrefabs();

}  // namespace content
