#pragma once
// The chests' templates: the capacity chest (a pile of three grades of six boxes) and the coin chest.
#include "engine/di/Prefab.h"

#include <cstdint>

namespace content {

// `multiplier` scales what each capacity piece is worth.
engine::PrefabBuilder CapacityChestBuilder(float multiplier = 1.0f);
engine::PrefabBuilder CoinChestBuilder(int32_t coinsAmount = 5, int32_t cost = 5);
void RegisterChestPrefabs();

}  // namespace content
