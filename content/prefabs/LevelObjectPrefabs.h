#pragma once
// The level objects' templates: the stat gates of each stat, with and without a brick wall, and
// the floating damage number.
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

namespace content {

// A stat gate of `stat`; `walled` puts a 5 x 3 brick wall in front of its pane.
engine::PrefabBuilder StatGateBuilder(fendrel::StatId stat, bool walled);
// A damage number: white, 50 px, on a root rectangle of its own.
void BuildDamageText(engine::BuildContext& ctx, engine::GameObject& root);
void RegisterLevelObjectPrefabs();

}  // namespace content
