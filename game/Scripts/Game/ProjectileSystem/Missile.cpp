/*
 * Flies, detonates and recycles missiles and rockets. A Shoot form arms the projectile,
 * FixedUpdate moves it toward its target or along the spline and sweeps ahead, and Explode deals
 * the blast and starts Remove, which hands it to the pool after a delay. Two flags carry the
 * state: _flying marks an armed missile, _destroyed one that has exploded and awaits removal.
 * FixedUpdate acts only while the first is set and the second is clear.
 */
#include "game/Scripts/Game/ProjectileSystem/Missile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/spline/SplineComputer.h"
#include "game/Scripts/Game/ProjectileSystem/Homing.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

namespace fendrel {

using engine::Vector3;

namespace {
// A spline shorter than this has no length to travel along.
constexpr float kMinSplineLength = 0.00001f;

// A null spawner, a missing spline and one too short all come out as null, so callers make one
// test and can divide by the length afterwards.
engine::SplineComputer* UsableSpline(IProjectileSpawner* spawner) {
    engine::SplineComputer* spline = spawner != nullptr ? spawner->CurrentSplineComputer() : nullptr;
    return spline != nullptr && spline->CalculateLength() > kMinSplineLength ? spline : nullptr;
}
}  // namespace

void Missile::Arm(IUnit* owner, float damage, Vector3 position, Vector3 direction) {
    _owner = engine::Ref<IUnit>(owner);
    _damage = damage;
    _startTime = engine::Time::TimeSinceStart();
    _currentSpeed = _speed;
    _currentTurnSpeed = _turnSpeed;
    // Taken from the transform, so the missile must already be placed. Without this reset the
    // first sweep would point away from where the last flight ended.
    _lastPosition = GetTransform().Position();
    _flying = true;
    _destroyed = false;
    (void)position;
    (void)direction;
}

void Missile::Shoot(IUnit* owner, float damage, Vector3 position, Vector3 direction) {
    Arm(owner, damage, position, direction);
    FlashVfx(position, direction);
}

void Missile::Shoot(IUnit* owner, IUnit* target, float damage, Vector3 position, Vector3 direction) {
    Arm(owner, damage, position, direction);
    _target = engine::Ref<IUnit>(target);
    ProjectOntoSpline();
    FlashVfx(position, direction);
}

void Rocket::Shoot(IUnit* owner, IUnit* target, float damage, Vector3 position, Vector3 direction) {
    Arm(owner, damage, position, direction);
    _target = engine::Ref<IUnit>(target);
    ProjectOntoSpline();
    // Widens the blast through BlastRadius: with the default hit radius of 2 it reaches 12.
    _radius = 10.0f;
    FlashVfx(position, direction);
}

void Missile::ProjectOntoSpline() {
    // Without a spline of some length there is nothing to follow: the missile flies straight.
    engine::SplineComputer* spline = UsableSpline(_projectileSpawner);
    if (spline == nullptr) {
        _percent = 0.0;
        _initialOffset = Vector3::Zero();
        return;
    }
    const Vector3 at = GetTransform().Position();
    const engine::SplineProjection projection = spline->Project(at);
    _percent = projection.t;
    // Keeps the launch point's distance from the spline: a missile fired 3 units above it flies 3
    // units above it all along. The offset is added in world space and does not turn with the
    // curve.
    _initialOffset = at - projection.position;
}

void Missile::FixedUpdate() {
    if (!_flying || _destroyed) {
        return;
    }
    // Running out of time also ends in a full explosion, with its damage and effects.
    if (engine::Time::TimeSinceStart() > _startTime + _lifetime) {
        Explode();
        return;
    }
    const float step = engine::Time::FixedDeltaTime();
    engine::Transform& transform = GetTransform();
    if (IUnit* target = _target.Get()) {
        transform.SetPosition(transform.Position() + transform.Forward() * (_currentSpeed * step));
        // The turn speed is in radians per second: 10 over a 0.02 s step allows at most 0.2
        // radians.
        TurnToward(transform, target->Position(), _currentSpeed, _currentTurnSpeed * step);
    } else {
        FollowSpline(step);
    }
    const Vector3 position = transform.Position();
    _currentPosition = position;
    const Vector3 travelled = position - _lastPosition;
    _lastPosition = position;
    const float length = travelled.Magnitude();
    const Vector3 direction = length > 0.00001f ? travelled / length : Vector3::Zero();
    // The sweep stays a little short of the blast: 4.75 units for a radius of 5. Any hit sets the
    // missile off, so the hits themselves are not read or compared.
    const int count = engine::Physics::SphereCastNonAlloc(
        position, _width, direction, _hits.data(), static_cast<int>(_hits.size()), BlastRadius() * 0.95f,
        kSweepLayers, engine::QueryTriggerInteraction::Collide);
    if (count > 0) {
        Explode();
    }
}

void Missile::FollowSpline(float step) {
    engine::Transform& transform = GetTransform();
    engine::SplineComputer* spline = UsableSpline(_projectileSpawner);
    if (spline == nullptr) {
        transform.SetPosition(transform.Position() + transform.Forward() * (_currentSpeed * step));
        return;
    }
    // The step's distance becomes a share of the whole spline: 200 units per second over 0.02 s is
    // 4 units, or 0.005 of a length of 800.
    _percent += static_cast<double>(_currentSpeed * step / spline->CalculateLength());
    // Past the end the missile starts again from the beginning of the spline.
    if (_percent > 1.0) {
        _percent = 0.0;
    }
    const engine::SplineSample sample = spline->Evaluate(_percent);
    transform.SetPositionAndRotation(sample.position + _initialOffset, sample.rotation);
}

void Missile::Hit(const engine::RaycastHit&) {
    Explode();
}

void Missile::Explode() {
    const Vector3 at = GetTransform().Position();
    HitVfx(at, Vector3::Up());
    HitSfx(at);
    // The buffer holds kBlastCapacity colliders, and the loop below relies on the count staying
    // within it.
    const int count =
        engine::Physics::OverlapSphereNonAlloc(at, BlastRadius(), _blast.data(), kBlastCapacity, kBlastLayers,
                                               engine::QueryTriggerInteraction::Collide);
    engine::Log::Info("Explode {0}", count);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _blast[static_cast<size_t>(i)];
        if (auto* unit = collider != nullptr ? collider->GetGameObject().GetComponent<IUnit>() : nullptr) {
            DamageEvent damageEvent;
            // The full damage applies anywhere in the blast; distance from the centre does not
            // lessen it.
            damageEvent.Value = _damage;
            damageEvent.Source = _owner.Get();
            unit->TakeDamage(damageEvent);
        }
    }
    // From here FixedUpdate skips the missile, so it neither moves nor explodes again from there
    // while Remove waits.
    _destroyed = true;
    if (engine::GameObject* model = _model.Get()) {
        model->SetActive(false);
    }
    StartRoutine(Remove());
}

engine::Routine Missile::Remove() {
    co_await engine::WaitForSeconds{_removeDelay};
    // The flags and the model are restored before Return, so the pool receives a visible, idle
    // missile that stays still until it is armed again.
    _destroyed = false;
    _flying = false;
    if (engine::GameObject* model = _model.Get()) {
        model->SetActive(true);
    }
    Return();
}

}  // namespace fendrel
