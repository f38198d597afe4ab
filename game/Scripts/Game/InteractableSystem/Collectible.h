#pragma once
// The shared flight of coins, gems and capacity pieces: a burst out of whatever released them, a
// short pause, then a flight across the screen into their counter on the gameplay screen, shrinking
// as they go, and a credit on arrival. Touching one on the way sends it straight to its counter.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

namespace engine {
class Collider;
}  // namespace engine

namespace fendrel {

class IFollowingCamera;
class IUIManager;
class IPool;
class IStatInitializer;
class IHapticsService;

class Collectible : public engine::Component, public IInteractable, public IPoolable {
public:
    // What tells coins and gems from capacity pieces in flight.
    struct Motion {
        engine::Vector3 burstDirection;  // the centre of the cone the burst points into
        float burstMin;                  // burst duration range, seconds
        float burstMax;
        float pause;  // seconds of hanging still after the burst
    };
    static constexpr float kFlightDuration = 1.0f;
    static constexpr float kEndScale = 0.01f;

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    void SetCollider(engine::Collider* collider) { _collider = collider; }
    engine::Collider* GetCollider() const { return _collider; }

    // Projectiles do not affect collectibles.
    void TakeDamage(const DamageEvent&) override {}
    void Interact(IInteractor&) override { Collect(); }
    void Collect();
    // Back to the pool: the routines stop and the object is deactivated.
    void Return();
    void StartRotation();
    void StopRotation();

    enum class Phase { Idle, Burst, Flight };
    Phase CurrentPhase() const { return _phase; }

protected:
    explicit Collectible(Motion motion) : _motion(motion) {}

    void InitializeServices(IFollowingCamera* followingCamera, IUIManager* uiManager, IPool* pool,
                            IStatInitializer* statInitializer, IHapticsService* hapticsService);
    // Without a gameplay screen the item is credited and returned at once.
    void Launch(bool forceCollect);
    virtual void Credit() = 0;
    virtual GameplayCounter Counter() const = 0;

    IFollowingCamera* _followingCamera = nullptr;
    IUIManager* _uiManager = nullptr;
    IPool* _pool = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IHapticsService* _hapticsService = nullptr;

private:
    GameplayScreen* FindScreen() const;
    engine::Vector3 GetRandomPoint() const;
    engine::Routine BurstRoutine(engine::Vector3 point, float duration, GameplayScreen* screen);
    engine::Routine FlightRoutine(GameplayScreen* screen);
    engine::Routine SpinRoutine(engine::Vector3 angularVelocity);
    // The world point under the counter at `depth` from the camera; `world` stays as it is without
    // a camera.
    void UpdateTargetWorld(engine::Vector3 screenPoint, float depth, engine::Vector3& world) const;

    Motion _motion;
    engine::Collider* _collider = nullptr;
    engine::Ref<engine::Component> _originalPrefab;
    engine::RoutineHandle _moveRoutine;
    engine::RoutineHandle _spinRoutine;
    Phase _phase = Phase::Idle;
};

}  // namespace fendrel
