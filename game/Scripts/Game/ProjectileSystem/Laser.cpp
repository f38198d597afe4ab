/*
 * Shows a beam and applies its damage. Shoot fixes both ends and starts the Beam routine, which
 * hurts the target once, before its first wait, then redraws the line each frame until the time is
 * up and returns the laser to the pool.
 */
#include "game/Scripts/Game/ProjectileSystem/Laser.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

namespace fendrel {

using engine::Vector3;

void Laser::Shoot(IUnit* owner, IUnit* target, float damage, Vector3 position, Vector3) {
    _owner = engine::Ref<IUnit>(owner);
    _damage = damage;
    _target = engine::Ref<IUnit>(target);
    _startPosition = position;
    const Vector3 forward = GetTransform().Forward();
    // Without a target the beam runs along the transform's forward, not along the direction
    // argument.
    _targetPosition = target != nullptr ? target->Position() : position + forward * kReach;
    FlashVfx(position, forward);
    StartRoutine(Beam());
}

void Laser::DrawLine() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPosition(0, _startPosition);
        line->SetPosition(1, _targetPosition);
    }
}

engine::Routine Laser::Beam() {
    DrawLine();
    if (IUnit* target = _target.Get()) {
        DamageEvent damageEvent;
        damageEvent.Value = _damage;
        damageEvent.Source = _owner.Get();
        target->TakeDamage(damageEvent);
    }
    HitVfx(_targetPosition, Vector3::Up());
    HitSfx(_targetPosition);
    float elapsed = 0.0f;
    // Frames of 0.2 s give three passes, at 0, 0.2 and 0.4, and the loop ends at 0.6.
    while (elapsed <= kBeamSeconds) {
        // If either end's unit is gone, that end stays at its last known position.
        if (IUnit* target = _target.Get()) {
            _targetPosition = target->Position();
        }
        if (IUnit* owner = _owner.Get()) {
            _startPosition = owner->Position();
        }
        DrawLine();
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    Return();
}

}  // namespace fendrel
