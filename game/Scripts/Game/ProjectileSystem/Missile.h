#pragma once
// A missile: without a target it follows the level's spline (straight ahead when there is none),
// with one it flies and turns toward it; it explodes on what it meets or when its time is up,
// hurting the units around it, and goes back to the pool after its removal delay.
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"

#include <array>

namespace fendrel {

class Missile : public Projectile {
public:
    // Layers 10 and 11: environment and units stop it; layer 11 is what its blast hurts.
    static constexpr int32_t kSweepLayers = 3072;
    static constexpr int32_t kBlastLayers = 2048;
    static constexpr int kBlastCapacity = 10;

    // A missile reports no speed of its own.
    float Speed() const override { return 0.0f; }
    using Projectile::Shoot;
    void Shoot(IUnit* owner, float damage, engine::Vector3 position, engine::Vector3 direction) override;
    void Shoot(IUnit* owner, IUnit* target, float damage, engine::Vector3 position,
               engine::Vector3 direction) override;
    // Explodes at once (given a sweep hit).
    void Hit(const engine::RaycastHit& hit);

    bool Destroyed() const { return _destroyed; }
    double Percent() const { return _percent; }

    // Template data.
    void SetModel(engine::GameObject* model) { _model = model; }
    void SetHitRadius(float radius) { _hitRadius = radius; }
    void SetRemoveDelay(float seconds) { _removeDelay = seconds; }
    void SetLifetime(float seconds) { _lifetime = seconds; }

protected:
    // The blast reaches this far; the sweep looks 0.95 of it ahead.
    virtual float BlastRadius() const { return _hitRadius; }
    void Arm(IUnit* owner, float damage, engine::Vector3 position, engine::Vector3 direction);
    void ProjectOntoSpline();
    void Explode();

    engine::Ref<engine::GameObject> _model;
    float _turnSpeed = 10.0f;
    float _maxTrackAngle = 10.0f;  // kept for the templates; the flight does not read it
    float _hitRadius = 5.0f;
    float _removeDelay = 2.0f;
    engine::Vector3 _lastPosition;
    engine::Vector3 _currentPosition;
    float _width = 0.5f;
    double _startTime = 0.0;
    float _lifetime = 5.0f;
    float _speed = 200.0f;
    float _currentSpeed = 100.0f;
    float _currentTurnSpeed = 100.0f;
    std::array<engine::RaycastHit, 2> _hits{};
    std::array<engine::Collider*, kBlastCapacity> _blast{};
    bool _destroyed = false;
    bool _flying = false;
    double _percent = 0.0;
    engine::Vector3 _initialOffset;

private:
    void FixedUpdate() override;
    void FollowSpline(float step);
    engine::Routine Remove();
};

// A rocket: a missile with a wider blast.
class Rocket final : public Missile {
public:
    Rocket() {
        _hitRadius = 2.0f;
        _speed = 250.0f;
    }
    using Projectile::Shoot;
    // Only the target-taking form arms a rocket.
    void Shoot(IUnit*, float, engine::Vector3, engine::Vector3) override {}
    void Shoot(IUnit* owner, IUnit* target, float damage, engine::Vector3 position,
               engine::Vector3 direction) override;

protected:
    float BlastRadius() const override { return _hitRadius + _radius; }

private:
    float _radius = 0.0f;
};

}  // namespace fendrel
