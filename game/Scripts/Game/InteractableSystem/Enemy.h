#pragma once
// The battle enemy: swoops in on a curve from beside the aircraft to a point ahead of it, flies on
// ahead dodging from side to side while it is shot, pays coins for every further 2.5 % of health it
// loses, and explodes into coins and gems when shot down. Alive near its end point, it veers off.
#include "engine/assets/AssetReference.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <cstdint>

namespace engine {
class Transform;
}  // namespace engine

namespace fendrel {

class AircraftControlSettings;
class ProgressBarDisplay;
class IEnvironmentSpawner;
class IVfxSpawner;
class IStatInitializer;
class IPool;
class IHapticsService;
class IDamageTextSpawner;

class Enemy final : public engine::Component, public IInteractable, public IPoolable {
public:
    static constexpr float kPayoutStep = 0.025f;
    static constexpr float kExitDistance = 20.0f;
    static constexpr float kDodgeHitBonus = 0.05f;

    struct Tuning {
        float xLimit = 10.0f;
        float startMoveDuration = 1.5f;
        float forwardMoveSpeed = 15.0f;
        float horizontalMoveSpeed = 15.0f;
        float updatePositionTime = 2.0f;
    };

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    void SetParts(engine::Transform* root, ProgressBarDisplay* progressBar,
                  const AircraftControlSettings* settings, engine::AssetReference explosionVfx) {
        _root = root;
        _progressBar = progressBar;
        _settings = settings;
        _explosionVfx = std::move(explosionVfx);
    }
    void SetTuning(Tuning tuning) { _tuning = tuning; }
    const Tuning& GetTuning() const { return _tuning; }
    const AircraftControlSettings* Settings() const { return _settings; }
    const engine::AssetReference& ExplosionVfx() const { return _explosionVfx; }

    void Initialize(IEnvironmentSpawner* environmentSpawner, IVfxSpawner* vfxSpawner,
                    IStatInitializer* statInitializer, IPool* pool, IHapticsService* hapticsService,
                    IDamageTextSpawner* damageTextSpawner);
    void OverrideCoins(int32_t amount, int32_t cost) {
        _coinsAmount = amount;
        _coinsCost = cost;
    }
    // Starts the entry curve toward a point ahead of `target` (the aircraft); the flight ends near
    // `endPosition`.
    void Action(engine::Transform* target, engine::Vector3 endPosition);

    void TakeDamage(const DamageEvent& damageEvent) override;
    void Interact(IInteractor&) override {}

    // One frame of free flight, tilt and turbulence at game time `time`.
    void Step(float deltaTime, float time);
    // The step's sideways part is dropped where it would carry the enemy further past the limit.
    static engine::Vector3 GetConstrainedMotion(engine::Vector3 position, engine::Vector3 step, float xLimit);

    float Health() const { return _health; }
    float CurrentHealth() const { return _currentHealth; }
    bool CanMove() const { return _canMove; }
    float TargetHorizontalOffset() const { return _targetHorizontalOffset; }
    float UpdatePositionElapsed() const { return _updatePositionElapsed; }
    int32_t CoinsAmount() const { return _coinsAmount; }
    int32_t CoinsCost() const { return _coinsCost; }
    bool InExit() const { return _exiting; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartMovement(engine::Ref<engine::Transform> target);
    engine::Routine EndMovement();
    void FreeFlight(float deltaTime);
    void UpdateRotation(float deltaTime);
    void StartDodge();
    void SpawnCoins(int32_t count);
    void SpawnGems(int32_t count);
    void ReturnToPool();

    engine::Transform* _root = nullptr;
    ProgressBarDisplay* _progressBar = nullptr;
    const AircraftControlSettings* _settings = nullptr;
    engine::AssetReference _explosionVfx;
    Tuning _tuning;
    int32_t _coinsAmount = 5;
    int32_t _coinsCost = 2;
    float _health = 0.0f;
    float _currentHealth = 0.0f;
    float _lastPercent = 1.0f;
    bool _canMove = false;
    bool _exiting = false;
    bool _alive = false;
    float _updatePositionElapsed = 0.0f;
    engine::Vector3 _forwardMovement;
    engine::Vector3 _forwardVelocity;
    engine::Vector3 _horizontalMovement;
    engine::Vector3 _horizontalVelocity;
    float _targetHorizontalOffset = 0.0f;
    engine::Vector3 _offsetCenterPoint;
    engine::Vector3 _horizontalTargetWorldPos;
    engine::Vector3 _horizontalMoveDir;
    engine::Vector3 _lastPosition;
    float _currentTiltAngle = 0.0f;
    float _tiltVelocity = 0.0f;
    engine::Quaternion _rootRotation = engine::Quaternion::Identity();
    engine::Vector3 _turbulencePosition;
    engine::Vector3 _turbulenceRotation;
    engine::Vector3 _endPosition;
    engine::RoutineHandle _moveRoutine;
    engine::Tween _punchTween;
    engine::Ref<engine::Component> _originalPrefab;

    IEnvironmentSpawner* _environmentSpawner = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IPool* _pool = nullptr;
    IHapticsService* _hapticsService = nullptr;
    IDamageTextSpawner* _damageTextSpawner = nullptr;
};

}  // namespace fendrel
