#pragma once
// A turret that fires volleys at the aircraft from each of its barrels and drops coins when it is
// shot down. Its bullets carry no damage, yet a hit still costs the aircraft a weapon.
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class ProgressBarDisplay;
class ProjectileSettings;

class Drone final : public Interactable {
public:
    void SetParts(ProgressBarDisplay* progressBar, std::vector<engine::Transform*> barrels) {
        _progressBar = progressBar;
        _barrels = std::move(barrels);
    }
    void SetFiring(float fireTime, float speed, float range) {
        _fireTime = fireTime;
        _speed = speed;
        _range = range;
    }
    const std::vector<engine::Transform*>& Barrels() const { return _barrels; }
    float FireTime() const { return _fireTime; }
    float Speed() const { return _speed; }
    float Range() const { return _range; }
    float CurrentHealth() const { return _currentHealth; }
    float Elapsed() const { return _elapsed; }

    void TakeDamage(const DamageEvent& damageEvent) override;
    void Interact(IInteractor&) override {}
    void SpawnCoins();
    // Advances the volley timer by `deltaTime` and fires when it is due.
    void Step(float deltaTime);

protected:
    void OnInitialized() override;
    void Update() override;

private:
    void SpawnProjectileFrom(const ProjectileSettings& settings, engine::Vector3 position,
                             engine::Vector3 direction);

    ProgressBarDisplay* _progressBar = nullptr;
    std::vector<engine::Transform*> _barrels;
    float _fireTime = 1.6f;
    float _speed = 40.0f;
    float _range = 50.0f;
    float _health = 100.0f;
    float _currentHealth = 100.0f;
    float _elapsed = 0.0f;
    int32_t _coinsAmount = 5;
    const ProjectileSettings* _projectileSettings = nullptr;
    bool _initialized = false;
};

}  // namespace fendrel
