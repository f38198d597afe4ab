/*
 * Turns elapsed frame time into volleys. Update compares the timer with the delay that the
 * settings derive from the fire-rate stat, then Shoot splits the damage and starts one
 * ShootFromBarrel task per live barrel. Each task waits for its own projectile and launches it
 * with the range and damage held by the gun.
 */
#include "game/Scripts/Game/WeaponSystem/Gun.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"

namespace fendrel {

using engine::Vector3;

void Gun::Activate(bool value) {
    Weapon::Activate(value);
    // With a delay of 1.5 s and a draw of 0.6, the first volley comes after 0.9 s.
    _elapsed = engine::DefaultRandom().Range(0.0f, kMaxHeadStart);
}

float Gun::NormalizeFireRateTime(float value) const {
    return _weaponSettings != nullptr ? _weaponSettings->NormalizeFireRate(value) : 0.0f;
}

float Gun::NormalizeRange(float value) const {
    return _weaponSettings != nullptr ? _weaponSettings->NormalizeRange(value) : 0.0f;
}

void Gun::Update() {
    if (!_isActive || _weaponSettings == nullptr) {
        return;
    }
    _elapsed += engine::Time::DeltaTime();
    // Read again each frame, so a changed fire-rate stat already affects the current wait.
    if (_elapsed < _weaponSettings->NormalizeFireRate(CalculateFireRate())) {
        return;
    }
    _elapsed = 0.0f;
    if (const ProjectileSettings* projectile = _weaponSettings->ProjectileSettings()) {
        Shoot(*projectile, GetTransform().Forward(), CalculateDamage());
    }
}

void Gun::Shoot(const ProjectileSettings& projectileSettings, Vector3 direction, float damage) {
    if (_barrels.empty() || _projectileSpawner == nullptr) {
        return;
    }
    // Split by the list size: 30 damage over 3 barrels is 10 each, and a destroyed barrel's share
    // is not passed on.
    _currentDamage = damage / static_cast<float>(_barrels.size());
    for (const engine::Ref<engine::Transform>& barrel : _barrels) {
        if (engine::Transform* at = barrel.Get()) {
            ShootFromBarrel(projectileSettings, at->Position(), direction);
        }
    }
}

engine::Task<> Gun::ShootFromBarrel(const ProjectileSettings& projectileSettings, Vector3 position,
                                    Vector3 direction) {
    // Taken before the await, because members may be touched afterwards only if the gun still
    // exists.
    const engine::Ref<Gun> self(this);
    engine::Task<Projectile*> spawn = _projectileSpawner->Spawn(projectileSettings, position, direction);
    Projectile* projectile = co_await spawn;
    if (projectile == nullptr) {
        co_return;
    }
    // A gun gone while its projectile came: the projectile goes back unfired.
    if (!self) {
        projectile->Return();
        co_return;
    }
    ProjectileParameters parameters;
    parameters.Damage = _currentDamage;
    parameters.Range = _weaponSettings->NormalizeRange(CalculateRange());
    parameters.Speed = _currentProjectileSpeed;
    parameters.LayerMask = 0;
    projectile->Shoot(Unit(), position, direction, parameters);
}

}  // namespace fendrel
