#pragma once
// The battle's templates: the battle gate, the raider (the battle enemy) and its explosion.
#include "engine/di/Prefab.h"

#include <cstdint>

namespace content {

inline constexpr const char* kEnemyControlsKey = "ctrl_enemy";

// The enemy heads for a point `endDistance` ahead of the gate; each of its payouts is `coinsDrop`
// coins of `coinsCost`.
engine::PrefabBuilder BattleGateBuilder(float endDistance = 280.0f, int32_t coinsDrop = 2,
                                        int32_t coinsCost = 2);
void BuildRaider(engine::BuildContext& ctx, engine::GameObject& root);
void BuildExplosionVfx(engine::BuildContext& ctx, engine::GameObject& root);
void RegisterEnemyPrefabs();

}  // namespace content
