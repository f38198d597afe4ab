/*
 * Moves a pooled item from its drop point to a counter on the gameplay screen. Launch starts a
 * burst to a random nearby point, a pause and then the flight, at whose end the item is credited
 * and returned to its pool; Collect cuts the burst short and goes straight to the flight.
 * _moveRoutine holds the current movement and _spinRoutine the spin beside it. Services must be
 * set before Launch, and a subclass must have its amount ready by then, because without a screen
 * the credit happens inside the call.
 */
#include "game/Scripts/Game/InteractableSystem/Collectible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/OscillatorSystem/Easing.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <cmath>

namespace fendrel {

namespace {

constexpr float kBurstAngle = 60.0f;
constexpr float kBurstMinDistance = 2.0f;
constexpr float kBurstMaxDistance = 10.0f;
// Each axis draws a rate between -90 and 90, which the factor turns into at most 450 per second
// either way.
constexpr float kSpinRate = 90.0f;
constexpr float kSpinFactor = 5.0f;

// Back easing dips below 0 early and rises above 1 late; the clamp holds the item at its start or
// end point instead of letting it swing past them.
float EaseClamped(float x) {
    return engine::Mathf::Clamp01(Easing::Back::InOut(x));
}

}  // namespace

void Collectible::InitializeServices(IFollowingCamera* followingCamera, IUIManager* uiManager, IPool* pool,
                                     IStatInitializer* statInitializer, IHapticsService* hapticsService) {
    _followingCamera = followingCamera;
    _uiManager = uiManager;
    _pool = pool;
    _statInitializer = statInitializer;
    _hapticsService = hapticsService;
    // A forced launch or a catch switched the collider off in the item's previous use; Launch does
    // not switch it back on.
    if (_collider != nullptr) {
        _collider->SetEnabled(true);
    }
}

// Null without a UI manager or when no such screen is active; callers then credit the item at
// once.
GameplayScreen* Collectible::FindScreen() const {
    GameplayScreen* screen = nullptr;
    if (_uiManager != nullptr) {
        _uiManager->TryGetActiveScreen(screen);
    }
    return screen;
}

void Collectible::Launch(bool forceCollect) {
    GameplayScreen* screen = FindScreen();
    if (screen == nullptr) {
        Credit();
        Return();
        return;
    }
    // The previous flight left the item shrunk to its end scale.
    GetTransform().SetLocalScale(engine::Vector3::One());
    StartRotation();
    if (forceCollect && _collider != nullptr) {
        _collider->SetEnabled(false);
    }
    // An older movement still running would fight the new one over the position.
    StopRoutine(_moveRoutine);
    engine::IRandom& random = engine::DefaultRandom();
    const engine::Vector3 point = GetRandomPoint();
    const float duration = random.Range(_motion.burstMin, _motion.burstMax);
    _moveRoutine = StartRoutine(BurstRoutine(point, duration, screen));
}

// Turns the burst direction by a random yaw and pitch of up to 60 either way, then goes 2 to 10
// times its length from the current position. With direction (0, 0, 1), both angles 0 and distance
// 4, the point lies 4 further along z.
engine::Vector3 Collectible::GetRandomPoint() const {
    engine::IRandom& random = engine::DefaultRandom();
    const float yaw = random.Range(-kBurstAngle, kBurstAngle);
    const float pitch = random.Range(-kBurstAngle, kBurstAngle);
    const engine::Vector3 direction = engine::Quaternion::Euler(pitch, yaw, 0.0f) * _motion.burstDirection;
    const float distance = random.Range(kBurstMinDistance, kBurstMaxDistance);
    return GetTransform().Position() + direction * distance;
}

engine::Routine Collectible::BurstRoutine(engine::Vector3 point, float duration, GameplayScreen* screen) {
    _phase = Phase::Burst;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = transform.Position();
    float t = 0.0f;
    // A duration of 0 or less skips the loop, so the division below never sees 0.
    while (t < duration) {
        t += engine::Time::DeltaTime();
        transform.SetPosition(start + (point - start) * EaseClamped(t / duration));
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{_motion.pause};
    // Awaited here rather than started separately, so _moveRoutine stays the one handle for the
    // whole movement.
    co_await FlightRoutine(screen);
}

// Without a camera, world keeps the value the caller passed in.
void Collectible::UpdateTargetWorld(engine::Vector3 screenPoint, float depth, engine::Vector3& world) const {
    engine::Camera* camera = _followingCamera != nullptr ? _followingCamera->MainCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

engine::Routine Collectible::FlightRoutine(GameplayScreen* screen) {
    _phase = Phase::Flight;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = transform.Position();
    // Screen-space canvases share one pixel space, so the counter's world position is its screen point.
    engine::ui::RectTransform* target = screen != nullptr ? screen->CounterTarget(Counter()) : nullptr;
    const engine::Vector3 screenPoint = target != nullptr ? target->Position() : engine::Vector3::Zero();
    // Measured once at the start and used as the target's depth for the whole flight.
    const float depth =
        _followingCamera != nullptr ? engine::Vector3::Distance(_followingCamera->Position(), start) : 0.0f;
    engine::Vector3 world = engine::Vector3::Zero();
    const engine::Vector3 endScale = engine::Vector3::One() * kEndScale;
    float t = 0.0f;
    while (t < kFlightDuration) {
        t += engine::Time::DeltaTime();
        // The last frame usually takes t past the flight's duration; without the upper limit the
        // square root below would get a negative number.
        const float x = engine::Mathf::Clamp(t / kFlightDuration, -1.0f, 1.0f);
        if (target != nullptr) {
            UpdateTargetWorld(screenPoint, depth, world);  // the camera moves on
        }
        transform.SetPosition(start + (world - start) * EaseClamped(x));
        // Shrinks slowly at first and fast at the end: x of 0.6 gives 0.2, 0.8 gives 0.4 and 1
        // gives the full end scale.
        const float shrink = engine::Mathf::Clamp01(1.0f - std::sqrt(1.0f - x * x));
        transform.SetLocalScale(engine::Vector3::One() + (endScale - engine::Vector3::One()) * shrink);
        co_await engine::NextFrame{};
    }
    // Credit comes first, while the item is still its own; Return stops this very routine and
    // hands the item to the pool, so nothing may follow it.
    Credit();
    Return();
}

// Has no end of its own; it runs until StopRotation.
engine::Routine Collectible::SpinRoutine(engine::Vector3 angularVelocity) {
    engine::Transform& transform = GetTransform();
    while (true) {
        transform.Rotate(angularVelocity * (kSpinFactor * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
}

void Collectible::StartRotation() {
    StopRotation();
    engine::IRandom& random = engine::DefaultRandom();
    const float x = random.Range(-kSpinRate, kSpinRate);
    const float y = random.Range(-kSpinRate, kSpinRate);
    const float z = random.Range(-kSpinRate, kSpinRate);
    _spinRoutine = StartRoutine(SpinRoutine({x, y, z}));
}

void Collectible::StopRotation() {
    StopRoutine(_spinRoutine);
}

void Collectible::Collect() {
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::LightImpact);
    }
    // Switched off so the item cannot be caught again on its way to the counter.
    if (_collider != nullptr) {
        _collider->SetEnabled(false);
    }
    // The burst must stop before the flight starts from wherever the item is now.
    StopRoutine(_moveRoutine);
    GameplayScreen* screen = FindScreen();
    if (screen == nullptr) {
        Credit();
        Return();
        return;
    }
    _moveRoutine = StartRoutine(FlightRoutine(screen));
}

// The item is stopped, idle and inactive before the pool gets it; without a pool it just stays
// inactive.
void Collectible::Return() {
    StopRoutine(_moveRoutine);
    StopRotation();
    _phase = Phase::Idle;
    GetGameObject().SetActive(false);
    if (_pool != nullptr) {
        _pool->ReturnComponent(*this);
    }
}

}  // namespace fendrel
