/*
 * Carries a pooled weapon through its life: Initialize stores the services and the level's damage,
 * a flight or Equip hands it to the controller, and Return stops everything and gives it back to
 * the pool. Both flights share one shape: Lift, a wait, then Arc, with Spin running alongside
 * until the arc begins. The flight and the spin each keep a routine handle and a flag, which
 * StopActions clears together, so a new flight replaces the old one.
 */
#include "game/Scripts/Game/WeaponSystem/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/OscillatorSystem/Easing.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"

namespace fendrel {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {
constexpr float kLiftDuration = 0.5f;
// Arc heights are multiplied by the height curve's value: a curve value of 0.5 raises the equip
// arc 10 above its straight path.
constexpr float kEquipArcHeight = 20.0f;
constexpr float kParabolicArcHeight = 50.0f;
}  // namespace

// Must run before the weapon is used. The services other than the pool are kept as plain pointers,
// so they have to outlive the weapon's use of them; haptics may be null.
void Weapon::Initialize(int level, IWeaponSpawner& weaponSpawner, IPool& pool,
                        IProjectileSpawner& projectileSpawner, IStatInitializer& statInitializer,
                        IHapticsService* hapticsService) {
    _pool = engine::Ref<IPool>(&pool);
    _projectileSpawner = &projectileSpawner;
    _statInitializer = &statInitializer;
    _weaponSpawner = &weaponSpawner;
    _hapticsService = hapticsService;
    _weaponLevel = level;
    // Looked up once for this level, while the stats in the Calculate methods are read on each
    // call. With 12 here and a Damage stat of 3, CalculateDamage gives 15.
    _weaponDamage = statInitializer.GetUpgradeValue(StatId::Weapon, level);
}

void Weapon::Equip(IWeaponController& weaponController) {
    weaponController.EquipWeapon(*this);
}

void Weapon::UnEquip(IWeaponController&) {
    Return();
}

float Weapon::CalculateDamage() const {
    return _weaponDamage +
           (_statInitializer != nullptr ? _statInitializer->GetStatValue(StatId::Damage) : 0.0f);
}

float Weapon::CalculateFireRate() const {
    return _statInitializer != nullptr ? _statInitializer->GetStatValue(StatId::FireRate) : 0.0f;
}

float Weapon::CalculateRange() const {
    return _statInitializer != nullptr ? _statInitializer->GetStatValue(StatId::Range) : 0.0f;
}

// Flights and tweens stop before the hand-over, so a pooled weapon is not moved by its previous
// use. When the pool is already gone, the weapon is just left inactive and without an owner.
void Weapon::Return() {
    StopActions();
    _unit = nullptr;
    Activate(false);
    if (IPool* pool = _pool.Get()) {
        pool->ReturnComponent(*this);
    }
    _unit = nullptr;
}

void Weapon::EquipAnimation() {
    _scaleTween.Kill(false);
    engine::Transform& transform = GetTransform();
    // Restores full scale first, so a punch cut off halfway does not become the base of the next
    // one.
    transform.SetLocalScale(Vector3::One());
    _scaleTween =
        engine::DOPunchScale(transform, Vector3(0.5f, 0.5f, 0.5f), 0.5f, 10, 1.0f).OnComplete([this] {
            GetTransform().SetLocalScale(Vector3::One());
        });
}

// The arrival callback runs only at the end of a flight routine, so a flight stopped here does not
// mount the weapon or notify its caller.
void Weapon::StopActions() {
    _scaleTween.Kill(true);
    StopRoutine(_moveCoroutine);
    _moving = false;
    StopRotation();
}

void Weapon::ResetParent() {
    if (_weaponSpawner != nullptr) {
        _weaponSpawner->ParentChild(GetTransform());
    }
}

void Weapon::StartRotation() {
    // Ends an earlier spin, so two routines do not turn the same transform.
    StopRotation();
    engine::IRandom& random = engine::DefaultRandom();
    _angularVelocity =
        Vector3(random.Range(-90.0f, 90.0f), random.Range(-90.0f, 90.0f), random.Range(-90.0f, 90.0f));
    // Set before the routine starts, because Spin loops only while this is true.
    _spinning = true;
    _rotateCoroutine = StartRoutine(Spin());
}

void Weapon::StopRotation() {
    _spinning = false;
    StopRoutine(_rotateCoroutine);
}

void Weapon::OnDisable() {
    // Routines end with the object; the flags follow them.
    _spinning = false;
    _moving = false;
}

void Weapon::MoveToTargetAndEquip(IWeaponController& weaponController, engine::Transform& target,
                                  float duration, float delay) {
    // StopActions also ends the spin, so it has to come before StartRotation.
    StopActions();
    StartRotation();
    // The controller is a component: when it is gone by the arrival, the weapon goes back to the pool.
    const engine::Ref<IWeaponController> alive(&weaponController);
    // Records whether the reference could follow the controller at all. Without it, a controller
    // that was never trackable would look destroyed on arrival, and the weapon would go to the
    // pool instead of being mounted.
    const bool tracked = static_cast<bool>(alive);
    IWeaponController* controller = &weaponController;
    _moving = true;
    _moveCoroutine = StartRoutine(ArcToPoint(engine::Ref<engine::Transform>(&target), duration, delay,
                                             [this, controller, alive, tracked] {
                                                 if (tracked && !alive) {
                                                     Return();
                                                     return;
                                                 }
                                                 if (_hapticsService != nullptr) {
                                                     _hapticsService->Haptic(HapticTypes::LightImpact);
                                                 }
                                                 controller->EquipWeapon(*this);
                                             }));
}

void Weapon::MoveToTarget(engine::Transform& target, Vector3 offset, float delay, Arrival onComplete) {
    StopActions();
    StartRotation();
    _moving = true;
    _moveCoroutine = StartRoutine(
        Parabolic(engine::Ref<engine::Transform>(&target), offset, delay, std::move(onComplete)));
}

// Grows linearly with distance and levels off at 500: 0 gives 0.1 s, 250 gives 0.5 * 4.9 + 0.1 =
// 2.55 s, and 500 or more gives 5 s.
float Weapon::ParabolicDuration(float horizontalDistance) {
    const float duration = Mathf::Min(horizontalDistance / 500.0f, 1.0f) * 4.9f + 0.1f;
    return Mathf::Clamp(duration, 0.1f, 5.0f);
}

engine::Routine Weapon::Spin() {
    while (_spinning) {
        // An angular component of 45 in a 0.02 s frame gives a step of 45 * 10 * 0.02 = 9.
        GetTransform().Rotate(_angularVelocity * (10.0f * Time::DeltaTime()), engine::Space::Self);
        co_await engine::NextFrame{};
    }
}

engine::Routine Weapon::Lift() {
    engine::Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    // World axes, not the weapon's own, so the spin does not bend the lift.
    const Vector3 end = start + Vector3::Up() * 5.0f + Vector3::Forward() * 5.0f;
    float time = 0.0f;
    while (time < kLiftDuration) {
        // Time advances before the move, so the last pass clamps to 1 and ends on the end point.
        time += Time::DeltaTime();
        const float e = Mathf::Clamp01(Easing::Circular::Out(Mathf::Clamp01(time / kLiftDuration)));
        transform.SetPosition(start + (end - start) * e);
        co_await engine::NextFrame{};
    }
}

// Blends position, rotation and scale from the pose at the start toward a goal that is read anew
// each frame. The start pose stays fixed, so a moving target bends the path without a jump at the
// beginning.
engine::Routine Weapon::Arc(engine::Ref<engine::Transform> target, Vector3 offset, Vector3 scale,
                            float arcHeight, float duration) {
    engine::Transform& transform = GetTransform();
    const Vector3 startPosition = transform.Position();
    const Vector3 startScale = transform.LocalScale();
    const Quaternion startRotation = transform.Rotation();
    // With no target from the outset, the weapon's own pose is the goal, so it comes down where it
    // started.
    Vector3 targetPosition = target ? target->Position() + offset : startPosition;
    Quaternion targetRotation = target ? target->Rotation() : startRotation;
    float time = 0.0f;
    while (time < duration) {
        // A moving target is followed; a destroyed one leaves its last pose as the goal.
        if (engine::Transform* followed = target.Get()) {
            targetPosition = followed->Position() + offset;
            targetRotation = followed->Rotation();
        }
        time += Time::DeltaTime();
        const float t = Easing::Cubic::InOut(time / duration);
        // The last frame can carry time past duration; the clamp keeps the blend from
        // overshooting, while the height curve receives the unclamped value.
        const float g = Mathf::Clamp01(t);
        transform.SetPosition(startPosition + (targetPosition - startPosition) * g +
                              Vector3::Up() * (_heightCurve.Evaluate(t) * arcHeight));
        transform.SetRotation(Quaternion::Slerp(startRotation, targetRotation, g));
        transform.SetLocalScale(Vector3::Slerp(startScale, scale, g));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the goal whatever the frame length, and also covers a duration of 0, where
    // the loop never runs.
    transform.SetPosition(targetPosition);
    transform.SetRotation(targetRotation);
    transform.SetLocalScale(scale);
}

engine::Routine Weapon::ArcToPoint(engine::Ref<engine::Transform> target, float duration, float delay,
                                   Arrival onComplete) {
    // Nested routines are named before they are awaited: the compiler's coroutine lowering can
    // destroy an awaited temporary twice.
    engine::Routine lift = Lift();
    co_await lift;
    co_await engine::WaitForSeconds{delay};
    // The arc sets the rotation itself and takes its start rotation from here, so the spin must
    // end first.
    StopRotation();
    engine::Routine arc = Arc(target, Vector3::Zero(), Vector3::One(), kEquipArcHeight, duration);
    co_await arc;
    // Cleared before the callback, which may reach StopActions through Return: the handle then no
    // longer names this still running routine, and a flight started from the callback keeps its
    // own handle and flag.
    _moveCoroutine = {};
    _moving = false;
    if (onComplete) {
        onComplete();
    }
}

engine::Routine Weapon::Parabolic(engine::Ref<engine::Transform> target, Vector3 offset, float delay,
                                  Arrival onComplete) {
    engine::Routine lift = Lift();
    co_await lift;
    // Kept when the target is already gone, matching the shortest ParabolicDuration.
    float duration = 0.1f;
    if (engine::Transform* goal = target.Get()) {
        Vector3 apart = goal->Position() - GetTransform().Position();
        // Only ground distance counts, so a height difference does not lengthen the flight. It is
        // measured after the lift and before the delay, and a target that moves later does not
        // change the duration.
        apart.y = 0.0f;
        duration = ParabolicDuration(apart.Magnitude());
    }
    // Passed to Arc as the final scale, so this flight keeps the current size, whereas the equip
    // flight ends at scale one.
    const Vector3 scale = GetTransform().LocalScale();
    co_await engine::WaitForSeconds{delay};
    StopRotation();
    engine::Routine arc = Arc(target, offset, scale, kParabolicArcHeight, duration);
    co_await arc;
    _moveCoroutine = {};
    _moving = false;
    if (onComplete) {
        onComplete();
    }
}

}  // namespace fendrel
