#pragma once
// The collectibles' templates: the coin, the gem and the three capacity pieces, all triggers on the
// pickable layer, outside every bullet's mask.
#include "engine/di/Prefab.h"

namespace content {

enum class PieceSize { Small, Medium, Large };

void BuildCoin(engine::BuildContext& ctx, engine::GameObject& root);
void BuildGem(engine::BuildContext& ctx, engine::GameObject& root);
engine::PrefabBuilder ChestPieceBuilder(PieceSize size);
void RegisterCollectiblePrefabs();

}  // namespace content
