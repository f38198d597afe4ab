#pragma once
// For trying a projectile template by eye: copies of it fly straight from each barrel at a
// fire-rate-shaped cadence and are destroyed at the end of their flight. It uses neither the pool
// nor the stats, and nothing in the game places it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"

#include <vector>

namespace fendrel {

class WeaponTest final : public engine::Component {
public:
    // Seconds between volleys for the fire rate: from _maxTime at 100 down to _minTime at 10000.
    float Delay() const;

    // Scene data.
    void SetProjectilePrefab(const engine::Prefab* prefab) { _projectilePrefab = prefab; }
    void SetBarrels(std::vector<engine::Ref<engine::Transform>> barrels) { _barrels = std::move(barrels); }
    void SetFireRate(float fireRate) { _fireRate = fireRate; }

private:
    void Update() override;
    void Fire(engine::Transform& from);

    const engine::Prefab* _projectilePrefab = nullptr;
    std::vector<engine::Ref<engine::Transform>> _barrels;
    float _speed = 100.0f;
    float _fireRate = 100.0f;
    float _lifeTime = 2.0f;
    float _elapsed = 0.0f;
    float _minTime = 0.0f;
    float _maxTime = 1.0f;
};

}  // namespace fendrel
