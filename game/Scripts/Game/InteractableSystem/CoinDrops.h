#pragma once
// Coins and gems released at a point: each comes from the environment spawner's pool, is given its
// amount and is launched toward its counter.
#include "engine/math/Vector3.h"

#include <cstdint>

namespace fendrel {

class IEnvironmentSpawner;

// Nothing without a spawner. Forced coins cannot be caught on their way.
void DropCoins(IEnvironmentSpawner* spawner, engine::Vector3 position, int32_t count, int32_t amount,
               bool forceCollect = false);
void DropGems(IEnvironmentSpawner* spawner, engine::Vector3 position, int32_t count, int32_t amount);

}  // namespace fendrel
