#pragma once
// The projectile of every gun and of the drones: flies straight along its forward direction,
// sweeps a sphere over its next stretch each physics step, and hurts the nearest level object or
// unit it meets. It goes back to the pool on a hit, past its range or after its lifetime.
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/TrailRenderer.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"

#include <array>
#include <cstdint>

namespace fendrel {

class Bullet final : public Projectile {
public:
    // Layers 10, 11 and 15: environment, units and level objects.
    static constexpr int32_t kDefaultHitLayers = 35840;

    float Speed() const override { return _currentSpeed; }
    using Projectile::Shoot;
    void Shoot(IUnit* owner, engine::Vector3 position, engine::Vector3 direction,
               const ProjectileParameters& parameters) override;
    void Return() override;

    // Template data.
    void SetTrail(engine::TrailRenderer* trail) { _trailRenderer = trail; }
    void SetWidth(float width) { _width = width; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float Width() const { return _width; }
    float Lifetime() const { return _lifetime; }
    int32_t HitLayer() const { return _hitLayer; }
    engine::TrailRenderer* Trail() const { return _trailRenderer.Get(); }
    // Finds the trail among the descendants (a set-up aid).
    void GetTrail();

private:
    void FixedUpdate() override;
    // True when the hit ended the flight.
    bool Resolve(const engine::RaycastHit& hit);

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Vector3 _startPosition;
    engine::Vector3 _lastPosition;
    engine::Vector3 _currentPosition;
    float _width = 1.0f;
    double _startTime = 0.0;
    float _lifetime = 5.0f;
    float _speed = 100.0f;
    float _currentSpeed = 100.0f;
    std::array<engine::RaycastHit, 2> _hits{};
    float _currentTurnSpeed = 100.0f;
    float _range = 200.0f;
    int32_t _hitLayer = kDefaultHitLayers;
    bool _flying = false;
};

}  // namespace fendrel
