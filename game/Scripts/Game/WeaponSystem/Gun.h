#pragma once
// The gun: while active it fires a volley from every barrel each time its fire-rate delay has
// passed, the gun's damage shared among the barrels. Guns activated together start out of step.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"

#include <vector>

namespace engine {
class IRandom;
}  // namespace engine

namespace fendrel {

class ProjectileSettings;

class Gun final : public Weapon {
public:
    // The head start, drawn afresh on every activation.
    static constexpr float kMaxHeadStart = 0.9f;

    void Activate(bool value) override;

    float NormalizeFireRateTime(float value) const;
    float NormalizeRange(float value) const;
    float Elapsed() const { return _elapsed; }
    const std::vector<engine::Ref<engine::Transform>>& Barrels() const { return _barrels; }

    // Template data.
    void SetBarrels(std::vector<engine::Ref<engine::Transform>> barrels) { _barrels = std::move(barrels); }

private:
    void Update() override;
    void Shoot(const ProjectileSettings& projectileSettings, engine::Vector3 direction, float damage);
    engine::Task<> ShootFromBarrel(const ProjectileSettings& projectileSettings, engine::Vector3 position,
                                   engine::Vector3 direction);

    std::vector<engine::Ref<engine::Transform>> _barrels;
    bool _enableGizmos = false;  // an editor aid; the game never reads it
    float _currentDamage = 0.0f;
    float _currentProjectileSpeed = 100.0f;
    float _elapsed = 0.0f;
};

}  // namespace fendrel
