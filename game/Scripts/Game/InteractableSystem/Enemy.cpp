/*
 * Flies one pooled enemy from its entry to its return. Initialize resets health and flags, then
 * Action starts the entry routine, which owns the position until it sets _canMove; after that Step
 * moves the enemy through FreeFlight, until the end point is close and EndMovement takes the
 * position over. Tilt and turbulence are worked out during the curves as well and go to _root,
 * while the path is kept on the enemy's own transform. Being shot down in TakeDamage and finishing
 * the exit curve both end in ReturnToPool.
 */
#include "game/Scripts/Game/InteractableSystem/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/InteractableSystem/CoinDrops.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/OscillatorSystem/Easing.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <cmath>

namespace fendrel {

namespace {

// With a power of 10 the enemy starts at 200 health.
constexpr float kHealthPerPower = 20.0f;
constexpr float kEntryAhead = 40.0f;
constexpr float kEntryRise = 10.0f;
constexpr float kExitForward = 50.0f;
constexpr float kExitSideways = 100.0f;
constexpr float kExitRise = 10.0f;
constexpr float kSmoothTime = 0.05f;
constexpr float kTiltSmoothTime = 0.2f;
constexpr float kMaxTilt = 60.0f;
constexpr float kArrival = 0.1f;
constexpr float kStill = 0.001f;
constexpr int kKillCoinsFactor = 5;
constexpr int32_t kKillGems = 5;
constexpr float kPunchAmount = 0.1f;

// Quadratic curve whose three weights add up to 1 for any e, so an eased value outside 0 to 1 runs
// smoothly past the ends. At e = 1.1 they are 0.01, -0.22 and 1.21.
engine::Vector3 Bezier(engine::Vector3 a, engine::Vector3 control, engine::Vector3 b, float e) {
    const float u = 1.0f - e;
    return a * (u * u) + control * (2.0f * u * e) + b * (e * e);
}

float Side(float unit) {
    return engine::DefaultRandom().Value() > 0.5f ? unit : -unit;
}

}  // namespace

void Enemy::Initialize(IEnvironmentSpawner* environmentSpawner, IVfxSpawner* vfxSpawner,
                       IStatInitializer* statInitializer, IPool* pool, IHapticsService* hapticsService,
                       IDamageTextSpawner* damageTextSpawner) {
    _environmentSpawner = environmentSpawner;
    _vfxSpawner = vfxSpawner;
    _statInitializer = statInitializer;
    _pool = pool;
    _hapticsService = hapticsService;
    _damageTextSpawner = damageTextSpawner;
    // The health fraction at the last payout, put back to full so that a reused enemy pays from
    // its first losses again.
    _lastPercent = 1.0f;
    const float power = statInitializer != nullptr ? statInitializer->GetStatValue(StatId::Power) : 0.0f;
    _health = _currentHealth = power * kHealthPerPower;
    if (_progressBar != nullptr) {
        _progressBar->GetGameObject().SetActive(false);
    }
    _canMove = false;
    _exiting = false;
    _alive = true;
    // A punch killed at the last death may have left the reused enemy off its size.
    GetTransform().SetLocalScale(engine::Vector3::One());
}

void Enemy::Action(engine::Transform* target, engine::Vector3 endPosition) {
    _endPosition = endPosition;
    // A repeated call replaces the running curve; two routines would both write the position.
    StopRoutine(_moveRoutine);
    _moveRoutine = StartRoutine(StartMovement(engine::Ref<engine::Transform>(target)));
}

engine::Routine Enemy::StartMovement(engine::Ref<engine::Transform> target) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 a = transform.Position();
    auto ahead = [&target](engine::Vector3 fallback) {
        engine::Transform* t = target.Get();
        return t != nullptr ? t->Position() + t->Forward() * kEntryAhead : fallback;
    };
    engine::Vector3 b = ahead(a);
    // The control point is fixed from the first end point, 10 units above or below the middle.
    // Only the end moves with the aircraft later, so the curve bends without its start jumping.
    const engine::Vector3 control = (a + b) * 0.5f + engine::Vector3::Up() * Side(kEntryRise);
    float elapsed = 0.0f;
    while (elapsed < _tuning.startMoveDuration) {
        elapsed += engine::Time::DeltaTime();
        // Unclamped: the enemy dips back at the start and overshoots at the end.
        const float e = Easing::Back::InOut(elapsed / _tuning.startMoveDuration);
        b = ahead(b);  // the end follows the aircraft while it exists
        transform.SetPosition(Bezier(a, control, b, e));
        co_await engine::NextFrame{};
    }
    // Hands the position over to FreeFlight, which Step skips until now.
    _canMove = true;
    // The last pass usually runs beyond the duration, where the unclamped easing is not exactly 1,
    // so the enemy is put on the end point itself.
    transform.SetPosition(b);
}

engine::Routine Enemy::EndMovement() {
    _exiting = true;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 a = transform.Position();
    const engine::Vector3 b =
        a + transform.Forward() * kExitForward + transform.Right() * (kExitSideways * Side(1.0f));
    const engine::Vector3 control = (a + b) * 0.5f + engine::Vector3(0.0f, kExitRise, 0.0f);
    float elapsed = 0.0f;
    while (elapsed < _tuning.startMoveDuration) {
        elapsed += engine::Time::DeltaTime();
        transform.SetPosition(
            Bezier(a, control, b, Easing::Back::InOut(elapsed / _tuning.startMoveDuration)));
        co_await engine::NextFrame{};
    }
    transform.SetPosition(b);
    ReturnToPool();
}

void Enemy::Update() {
    Step(engine::Time::DeltaTime(), static_cast<float>(engine::Time::TimeSinceStart()));
}

// The order matters: the rotation step measures how far the enemy has moved since the previous
// frame, so it runs after the flight. Without settings the turbulence keeps its last values, zero
// at first.
void Enemy::Step(float deltaTime, float time) {
    if (_canMove) {
        FreeFlight(deltaTime);
    }
    UpdateRotation(deltaTime);
    if (_settings != nullptr) {
        _settings->Turbulence(time, _turbulencePosition, _turbulenceRotation);
    }
    if (_root != nullptr) {
        _root->SetLocalPosition(_turbulencePosition);
    }
}

engine::Vector3 Enemy::GetConstrainedMotion(engine::Vector3 position, engine::Vector3 step, float xLimit) {
    // Only motion further outward is dropped. At x = 10.5 with a limit of 10, a step of +0.2
    // becomes 0 while -0.2 passes, so an enemy outside can still come back. The position before
    // the step is tested, so one step may cross the limit.
    if ((position.x > xLimit && step.x > 0.0f) || (position.x < -xLimit && step.x < 0.0f)) {
        step.x = 0.0f;
    }
    return step;
}

void Enemy::FreeFlight(float deltaTime) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    // Only the distance along world z counts, within 20 units on either side of the end point;
    // being far off in x or y does not delay the exit.
    if (std::fabs(position.z - _endPosition.z) <= kExitDistance) {
        // Cleared first so that the next Step neither moves the enemy against the exit curve nor
        // starts a second exit.
        _canMove = false;
        StopRoutine(_moveRoutine);
        _moveRoutine = StartRoutine(EndMovement());
        return;
    }
    // SmoothDamp keeps its rate of change in _forwardVelocity between frames, so that field must
    // not be written elsewhere during the flight. The sideways part works the same way with its
    // own field.
    _forwardMovement =
        engine::Vector3::SmoothDamp(_forwardMovement, transform.Forward() * _tuning.forwardMoveSpeed,
                                    _forwardVelocity, kSmoothTime, deltaTime);
    if (engine::Vector3::Distance(position, _horizontalTargetWorldPos) > kArrival) {
        _horizontalMovement =
            engine::Vector3::SmoothDamp(_horizontalMovement, _horizontalMoveDir * _tuning.horizontalMoveSpeed,
                                        _horizontalVelocity, kSmoothTime, deltaTime);
    } else {
        _horizontalMovement = engine::Vector3::Zero();
    }
    const engine::Vector3 step = (_forwardMovement + _horizontalMovement) * deltaTime;
    transform.SetPosition(position + GetConstrainedMotion(position, step, _tuning.xLimit));

    _updatePositionElapsed += deltaTime;
    if (_updatePositionElapsed >= _tuning.updatePositionTime) {
        StartDodge();
    }
}

void Enemy::StartDodge() {
    engine::Transform& transform = GetTransform();
    // The wait restarts here, so time above the limit is not carried into the next dodge.
    _updatePositionElapsed = 0.0f;
    engine::IRandom& random = engine::DefaultRandom();
    const auto distance = static_cast<float>(random.Range(2, 10));
    _targetHorizontalOffset = random.Value() > 0.5f ? distance : -distance;
    _offsetCenterPoint = transform.Position();
    _horizontalTargetWorldPos = _offsetCenterPoint + transform.Right() * _targetHorizontalOffset;
    // Keeps only the part of the offset across the flight direction, so a dodge adds no forward
    // speed. An offset too short to normalize gives no direction, and the enemy does not dodge.
    const engine::Vector3 across =
        engine::Vector3::ProjectOnPlane(_horizontalTargetWorldPos - _offsetCenterPoint, transform.Forward());
    _horizontalMoveDir = across.Magnitude() > 1e-5f ? across.Normalized() : engine::Vector3::Zero();
}

void Enemy::UpdateRotation(float deltaTime) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 delta = position - _lastPosition;
    // Stored before the early return, so the next frame measures its own movement alone.
    _lastPosition = position;
    // A nearly still enemy has no usable direction of movement; it keeps the tilt it had.
    if (delta.Magnitude() < kStill) {
        return;
    }
    const engine::Vector3 up = transform.Up();
    const engine::Vector3 moved = engine::Vector3::ProjectOnPlane(delta.Normalized(), up).Normalized();
    const engine::Vector3 facing = engine::Vector3::ProjectOnPlane(transform.Forward(), up).Normalized();
    const float angle = engine::Vector3::SignedAngle(facing, moved, up);
    const float sign = angle > 0.0f ? 1.0f : (angle < 0.0f ? -1.0f : 0.0f);
    // The tilt grows with the angle between facing and movement, and is full from 90 degrees on:
    // moving 45 degrees to the right or left of the nose aims at 30 degrees of tilt, 120 degrees
    // at 60.
    const float target = sign * engine::Mathf::Clamp01(std::fabs(angle) / 90.0f) * kMaxTilt;
    _currentTiltAngle =
        engine::Mathf::SmoothDamp(_currentTiltAngle, target, _tiltVelocity, kTiltSmoothTime, deltaTime);
    // The shake of the previous frame: this frame's is computed after the tilt.
    _rootRotation =
        (engine::Quaternion::Euler(0.0f, 0.0f, -_currentTiltAngle) *
         engine::Quaternion::Euler(_turbulenceRotation.x, _turbulenceRotation.y, _turbulenceRotation.z))
            .Normalized();
    if (_root != nullptr) {
        _root->SetLocalRotation(_rootRotation);
    }
}

void Enemy::TakeDamage(const DamageEvent& damageEvent) {
    if (!_alive) {
        return;  // already shot down by an earlier hit of the same step
    }
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::LightImpact);
    }
    _currentHealth -= damageEvent.Value;
    // An enemy of no health (no power at all) counts as emptied rather than dividing by zero.
    const float fraction = _health > 0.0f ? _currentHealth / _health : 0.0f;
    if (_progressBar != nullptr) {
        _progressBar->GetGameObject().SetActive(fraction < 1.0f);
        _progressBar->UpdateProgress(fraction);
    }
    // Each hit brings the next dodge 0.05 seconds closer; ten hits save half a second.
    _updatePositionElapsed += kDodgeHitBonus;
    // Measured from the last payout, so small hits add up. With 100 health, a hit of 2 leaves 0.98
    // and pays nothing; a second leaves 0.96, a drop of 0.04, and pays once. A single large hit
    // also pays only once.
    if (_lastPercent - fraction >= kPayoutStep) {
        _lastPercent = fraction;
        SpawnCoins(_coinsAmount);
    }
    // The old punch is stopped and the size restored before the new one starts, so rapid hits do
    // not build on a half-finished punch.
    _punchTween.Kill();
    GetTransform().SetLocalScale(engine::Vector3::One());
    _punchTween = engine::DOPunchScale(GetTransform(), engine::Vector3::One() * kPunchAmount, 0.4f, 10, 1.0f);
    if (_damageTextSpawner != nullptr) {
        _damageTextSpawner->Request(damageEvent.Value, damageEvent.Position);
    }
    if (_currentHealth <= 0.0f) {
        // Set before the rewards are dropped, so another hit cannot pay for the same kill twice.
        _alive = false;
        if (_vfxSpawner != nullptr && _explosionVfx.RuntimeKeyIsValid()) {
            _vfxSpawner->Spawn(_explosionVfx, GetTransform().Position()).Forget();
        }
        // Comes on top of a payout from the same hit: with the default amount of 5, that is 25
        // coins more.
        SpawnCoins(_coinsAmount * kKillCoinsFactor);
        SpawnGems(kKillGems);
        _punchTween.Kill();
        ReturnToPool();
    }
}

void Enemy::SpawnCoins(int32_t count) {
    DropCoins(_environmentSpawner, GetTransform().Position(), count, _coinsCost);
}

void Enemy::SpawnGems(int32_t count) {
    DropGems(_environmentSpawner, GetTransform().Position(), count, 1);
}

void Enemy::ReturnToPool() {
    // The exit curve arrives here with the enemy still alive; clearing the flag makes later hits
    // do nothing until Initialize sets it again.
    _alive = false;
    // An enemy shot down during a curve still has a routine writing its position; it is stopped
    // before the pool gets the object back.
    StopRoutine(_moveRoutine);
    GetGameObject().SetActive(false);
    if (_pool != nullptr) {
        _pool->ReturnComponent(*this);
    }
}

void Enemy::OnDestroy() {
    _punchTween.Kill();
}

}  // namespace fendrel
