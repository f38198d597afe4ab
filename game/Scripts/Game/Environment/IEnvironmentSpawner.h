#pragma once
// Builds the level for the saved progress and serves its objects while they live: the difficulty
// multipliers of the current mission, the finish wall's health range and pooled pieces on request.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/InlineFunction.h"

#include <functional>

namespace fendrel {

class Environment;
class ChestPiece;
class ResourceItem;
class Enemy;

// Battles start in flight: the enemy's setup is kept without a heap allocation.
using EnemyCreated = engine::InlineFunction<void(Enemy&)>;

class IEnvironmentSpawner {
public:
    virtual ~IEnvironmentSpawner() = default;

    // The built level; null until one is built.
    virtual Environment* CurrentEnvironment() const = 0;
    // Chooses, loads and builds the level.
    virtual engine::Task<> Spawn() = 0;
    // Each spawn gives the initialised, active piece to `onCreated` (which may be empty) and
    // yields it, or null when the pool gave nothing.
    virtual engine::Task<ChestPiece*> SpawnChestPiece(engine::AssetReference assetReference,
                                                      engine::Vector3 position, engine::Quaternion rotation,
                                                      std::function<void(ChestPiece&)> onCreated) = 0;
    virtual engine::Task<ResourceItem*> SpawnCoin(engine::Vector3 position, engine::Quaternion rotation,
                                                  std::function<void(ResourceItem&)> onCreated) = 0;
    virtual engine::Task<ResourceItem*> SpawnGem(engine::Vector3 position, engine::Quaternion rotation,
                                                 std::function<void(ResourceItem&)> onCreated) = 0;
    virtual engine::Task<Enemy*> SpawnEnemy(engine::Vector3 position, engine::Quaternion rotation,
                                            EnemyCreated onCreated) = 0;
    virtual engine::Vector2 GetFinishRange(int mission) const = 0;
    virtual float GetWeaponMultiplier() const = 0;
    virtual float GetCapacityMultiplier() const = 0;
    virtual float GetStatMultiplier() const = 0;
};

}  // namespace fendrel
