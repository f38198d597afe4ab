/*
 * A drone with health scaled to the Power stat that fires a volley from its barrels on a timer and
 * drops coins when its health runs out. OnInitialized must run first, since Step does nothing
 * until then. Each shot asks the spawner for a projectile and shoots it once the spawn completes,
 * so a volley may leave later than the step that fired it. Shots carry a damage of zero and are
 * masked to the player layer.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/CoinDrops.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileParameters.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"

namespace fendrel {

namespace {

constexpr float kHealthPerPower = 3.0f;
constexpr int32_t kCoinCost = 5;

// Takes what it needs by value: the drone may be gone when the bullet arrives.
engine::Task<> ShootWhenSpawned(IProjectileSpawner* spawner, const ProjectileSettings* settings,
                                engine::Vector3 position, engine::Vector3 direction,
                                ProjectileParameters parameters) {
    // The position and direction were taken when the shot was fired, so a drone that moves during
    // the wait doesn't shift it.
    Projectile* projectile = co_await spawner->Spawn(*settings, position, direction);
    // A spawn may yield null; that shot is dropped.
    if (projectile != nullptr) {
        projectile->Shoot(nullptr, position, direction, parameters);
    }
}

}  // namespace

void Drone::OnInitialized() {
    const float power = StatInitializer != nullptr ? StatInitializer->GetStatValue(StatId::Power) : 0.0f;
    // A power of 10 gives 30 health.
    _health = _currentHealth = power * kHealthPerPower;
    const WeaponSettings* weapon = WeaponSpawner != nullptr ? WeaponSpawner->GetWeaponSettings(1) : nullptr;
    // Without a weapon spawner or settings this stays null: the timer runs on but no shot is
    // fired.
    _projectileSettings = weapon != nullptr ? weapon->ProjectileSettings() : nullptr;
    if (_progressBar != nullptr) {
        _progressBar->UpdateProgress(1.0f);
        // Hidden until a hit leaves the ratio below 1.
        _progressBar->GetGameObject().SetActive(false);
    }
    // Drones placed together would otherwise fire in step.
    _elapsed = engine::DefaultRandom().Value();
    _initialized = true;
}

void Drone::Update() {
    Step(engine::Time::DeltaTime());
}

void Drone::Step(float deltaTime) {
    if (!_initialized) {
        return;
    }
    _elapsed += deltaTime;
    // With a fire time of 2 and a starting value of 0.4, the first volley comes after 1.6 seconds
    // and later ones after about 2.
    if (_fireTime > _elapsed) {
        return;
    }
    // Time past the fire time is dropped, not carried over, so a long frame gives one volley at
    // most.
    _elapsed = 0.0f;
    if (_projectileSettings == nullptr) {
        return;
    }
    for (engine::Transform* barrel : _barrels) {
        SpawnProjectileFrom(*_projectileSettings, barrel->Position(), barrel->Forward());
    }
}

void Drone::SpawnProjectileFrom(const ProjectileSettings& settings, engine::Vector3 position,
                                engine::Vector3 direction) {
    if (ProjectileSpawner == nullptr) {
        return;
    }
    ProjectileParameters parameters;
    parameters.Damage = 0.0f;
    parameters.Range = _range;
    parameters.Speed = _speed;
    parameters.LayerMask = LayerNames::PlayerLayerMask;
    ShootWhenSpawned(ProjectileSpawner, &settings, position, direction, parameters).Forget();
}

void Drone::TakeDamage(const DamageEvent& damageEvent) {
    _currentHealth -= damageEvent.Value;
    ShowDamage(damageEvent);
    // A drone of no health (no power at all) shows an empty bar rather than dividing by zero.
    const float ratio = _health > 0.0f ? _currentHealth / _health : 0.0f;
    if (_progressBar != nullptr) {
        _progressBar->GetGameObject().SetActive(ratio < 1.0f);
        _progressBar->UpdateProgress(ratio);
    }
    if (_currentHealth <= 0.0f) {
        SpawnCoins();
        Disable(true);
    }
}

void Drone::SpawnCoins() {
    DropCoins(EnvironmentSpawner, GetTransform().Position(), _coinsAmount, kCoinCost);
}

}  // namespace fendrel
