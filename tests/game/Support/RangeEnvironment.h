/*
 * Answers the environment interface without building a scene: each piece, item or enemy request
 * finishes with null and leaves its creation callback unused. The numbers come from the test, the
 * finish range through the constructor and the weapon and stat multipliers through public fields,
 * and the code under test reads them back through the getters. Enemy requests leave their
 * positions behind, so a test can check where and in which order they came.
 */
#pragma once
// An environment spawner that spawns nothing and gives every mission one finish range: enough for
// the level objects that only read the level's numbers. It notes where enemies were asked for.
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"

#include <vector>

namespace fendreltest {

class RangeEnvironment final : public fendrel::IEnvironmentSpawner {
public:
    RangeEnvironment() = default;
    explicit RangeEnvironment(engine::Vector2 range) : _range(range) {}

    fendrel::Environment* CurrentEnvironment() const override { return nullptr; }
    engine::Task<> Spawn() override { co_return; }
    engine::Task<fendrel::ChestPiece*> SpawnChestPiece(engine::AssetReference, engine::Vector3,
                                                       engine::Quaternion,
                                                       std::function<void(fendrel::ChestPiece&)>) override {
        co_return nullptr;
    }
    engine::Task<fendrel::ResourceItem*> SpawnCoin(engine::Vector3, engine::Quaternion,
                                                   std::function<void(fendrel::ResourceItem&)>) override {
        co_return nullptr;
    }
    engine::Task<fendrel::ResourceItem*> SpawnGem(engine::Vector3, engine::Quaternion,
                                                  std::function<void(fendrel::ResourceItem&)>) override {
        co_return nullptr;
    }
    engine::Task<fendrel::Enemy*> SpawnEnemy(engine::Vector3 p, engine::Quaternion,
                                             fendrel::EnemyCreated) override {
        // Recorded before the null result goes back, so a request counts even though no enemy ever
        // appears.
        enemies.push_back(p);
        co_return nullptr;
    }
    engine::Vector2 GetFinishRange(int) const override { return _range; }
    float GetWeaponMultiplier() const override { return weapon; }
    float GetCapacityMultiplier() const override { return 1.0f; }
    float GetStatMultiplier() const override { return stat; }

    float weapon = 1.0f;
    float stat = 1.0f;
    std::vector<engine::Vector3> enemies;

private:
    // Stays value-initialised unless the explicit constructor sets it.
    engine::Vector2 _range{};
};

}  // namespace fendreltest
