/*
 * Runs one pooled bullet from shot to return. Shoot resets the flight and raises _flying, the
 * switch FixedUpdate tests; each physics step then moves the bullet, sweeps ahead and passes the
 * nearest hit to Resolve, which deals the damage and ends the flight through Return. The transform
 * must be placed and turned before Shoot, because the flight starts from it and the position and
 * direction arguments serve only the flash.
 */
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"
#include "game/Scripts/Game/ProjectileSystem/Homing.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

namespace fendrel {

using engine::Vector3;

void Bullet::Shoot(IUnit* owner, Vector3 position, Vector3 direction,
                   const ProjectileParameters& parameters) {
    _owner = engine::Ref<IUnit>(owner);
    _damage = parameters.Damage;
    _speed = _currentSpeed = parameters.Speed;
    _range = parameters.Range;
    // A mask of zero means the shooter named no layers, so the default set applies.
    _hitLayer = parameters.LayerMask != 0 ? parameters.LayerMask : kDefaultHitLayers;
    // The shooter's own speed is added on top: a parameter speed of 100 fired at 40 flies at 140.
    // The plain speed was assigned just before, so nothing adds up over reuses.
    if (IUnit* shooter = _owner.Get()) {
        _currentSpeed += shooter->Speed();
    }
    // All three start equal, so the first range test measures zero and nothing is left of the
    // previous flight.
    _startPosition = _lastPosition = _currentPosition = GetTransform().Position();
    _startTime = engine::Time::TimeSinceStart();
    _flying = true;
    FlashVfx(position, direction);
}

void Bullet::FixedUpdate() {
    if (!_flying) {
        return;
    }
    // Measured from where the previous step left the bullet: it returns one step after its range.
    if (Vector3::Distance(_startPosition, _currentPosition) >= _range ||
        engine::Time::TimeSinceStart() > _startTime + _lifetime) {
        Return();
        return;
    }
    engine::Transform& transform = GetTransform();
    const float step = engine::Time::FixedDeltaTime();
    Vector3 position = transform.Position() + transform.Forward() * (_currentSpeed * step);
    transform.SetPosition(position);
    // The turn comes after the move, so it changes the course from the next step on.
    if (IUnit* target = _target.Get()) {
        TurnToward(transform, target->Position(), _currentSpeed, _currentTurnSpeed * step);
    }
    _currentPosition = position;
    // The old position has to be read before _lastPosition is overwritten, or the travelled
    // stretch would be zero.
    const Vector3 previous = _lastPosition;
    _lastPosition = position;

    // The sweep covers the stretch ahead, as long as the one just flown.
    const Vector3 travelled = position - previous;
    const float length = travelled.Magnitude();
    // A bullet that has not moved gets a zero direction instead of a division by zero.
    const Vector3 direction = length > 0.00001f ? travelled / length : Vector3::Zero();
    // After a move from 100 to 102 the sphere sweeps from 102 to 104, the stretch the next step
    // will fly at the same speed and heading.
    const int count = engine::Physics::SphereCastNonAlloc(position, _width, direction, _hits.data(),
                                                          static_cast<int>(_hits.size()), length, _hitLayer,
                                                          engine::QueryTriggerInteraction::Collide);
    if (count <= 0) {
        return;
    }
    // The buffer is not ordered: the nearest hit is the one the bullet meets first.
    const engine::RaycastHit* nearest = &_hits[0];
    for (int i = 1; i < count; ++i) {
        if (_hits[static_cast<size_t>(i)].distance < nearest->distance) {
            nearest = &_hits[static_cast<size_t>(i)];
        }
    }
    // The result is not needed here: when the hit does not end the flight, the bullet flies on and
    // sweeps again next step.
    Resolve(*nearest);
}

bool Bullet::Resolve(const engine::RaycastHit& hit) {
    if (hit.collider == nullptr) {
        return false;
    }
    engine::GameObject& hitObject = hit.collider->GetGameObject();
    // The layer is tested before the components, so an object on the environment layer stops the
    // bullet without taking damage.
    if (hitObject.Layer() == LayerNames::EnvironmentLayer) {
        HitVfx(hit.point, hit.normal);
        HitSfx(hit.point);
        Return();
        return true;
    }
    DamageEvent damageEvent;
    damageEvent.Value = _damage;
    damageEvent.Source = _owner.Get();
    // Tested before IUnit: an object that has both is hurt once, as an interactable, and no hit
    // sound is asked for.
    if (auto* interactable = hitObject.GetComponent<IInteractable>()) {
        damageEvent.Position = hit.point;
        interactable->TakeDamage(damageEvent);
        HitVfx(hit.point, hit.normal);
        Return();
        return true;
    }
    if (auto* unit = hitObject.GetComponent<IUnit>()) {
        unit->TakeDamage(damageEvent);  // a unit's hit carries no point
        HitVfx(hit.point, hit.normal);
        HitSfx(hit.point);
        Return();
        return true;
    }
    return false;
}

void Bullet::Return() {
    // Lowered before the pool gets the bullet, so that FixedUpdate leaves a returned bullet alone.
    _flying = false;
    Projectile::Return();
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Clear();
    }
}

namespace {
// Depth first; a trail found on a child ends the walk of that child's level only, so a later
// sibling's trail replaces one found deeper.
void FindTrail(engine::Transform& parent, engine::Ref<engine::TrailRenderer>& found) {
    for (engine::Transform* child : parent.Children()) {
        if (auto* trail = child->GetGameObject().GetComponent<engine::TrailRenderer>()) {
            found = trail;
            return;
        }
        // The return inside the call does not stop this loop. With a trail under the first child
        // and another on the second, the second one is kept.
        FindTrail(*child, found);
    }
}
}  // namespace

void Bullet::GetTrail() {
    FindTrail(GetTransform(), _trailRenderer);
}

}  // namespace fendrel
