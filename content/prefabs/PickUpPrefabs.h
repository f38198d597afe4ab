#pragma once
// The two pick-up templates (a coin worth one coin, and an objective gem), their gold burst, and
// the load-time rule that they can be collected: the coin's item has a slot in the main inventory,
// each template's trigger stands on the pick-up layer where the player meets it and bullets do not,
// and each effect reference names an effect template.
#include "engine/di/Prefab.h"

namespace content {

void BuildCoinPickUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildObjectivePickUp(engine::BuildContext& ctx, engine::GameObject& root);
void BuildPickUpCoinVfx(engine::BuildContext& ctx, engine::GameObject& root);

// Registers the builders and the rule.
void RegisterPickUpPrefabs();

}  // namespace content
