#pragma once
// A weapon on the aircraft: made from the pool by the weapon spawner, mounted by the weapon
// controller and firing on its own while active. It also carries its own flights: from a gate to
// a mount point (then it is mounted) or onto a gate's platform.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/WeaponSystem/IUnit.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <functional>

namespace engine {
class Transform;
}  // namespace engine

namespace fendrel {

class IHapticsService;
class IProjectileSpawner;
class IStatInitializer;
class IWeaponController;
class IWeaponSpawner;
class WeaponSettings;

class Weapon : public engine::Component, public IPoolable {
public:
    // What runs when a flight lands; it keeps its closure inside, so a hand-over does not allocate.
    using Arrival = engine::InlineFunction<void()>;
    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    virtual void Initialize(int level, IWeaponSpawner& weaponSpawner, IPool& pool,
                            IProjectileSpawner& projectileSpawner, IStatInitializer& statInitializer,
                            IHapticsService* hapticsService);
    virtual void Equip(IWeaponController& weaponController);
    // Back to the pool; the controller is not told.
    virtual void UnEquip(IWeaponController& weaponController);
    // The level's damage plus the Damage stat.
    virtual float CalculateDamage() const;
    virtual float CalculateFireRate() const;
    virtual float CalculateRange() const;
    virtual void Activate(bool value) { _isActive = value; }

    void Return();
    void SetOwnerUnit(IUnit* unit) { _unit = engine::Ref<IUnit>(unit); }
    IUnit* Unit() const { return _unit.Get(); }
    bool IsActive() const { return _isActive; }
    int WeaponLevel() const { return _weaponLevel; }
    const WeaponSettings* Settings() const { return _weaponSettings; }
    engine::Transform* View() const { return _view.Get(); }
    IProjectileSpawner* ProjectileSpawner() const { return _projectileSpawner; }

    // The mount punch of the scale.
    void EquipAnimation();

    // Flights. Each first stops what runs.
    void StopActions();
    // Under the weapon spawner.
    void ResetParent();
    void StartRotation();
    void StopRotation();
    // Lift, wait `delay`, arc to the target; on arrival a light haptic and the controller mounts it.
    void MoveToTargetAndEquip(IWeaponController& weaponController, engine::Transform& target, float duration,
                              float delay);
    // Lift, wait `delay`, a high arc to the target + offset whose length follows the distance.
    void MoveToTarget(engine::Transform& target, engine::Vector3 offset, float delay, Arrival onComplete);
    bool IsMoving() const { return _moving; }

    // The parabolic flight's duration for a horizontal distance.
    static float ParabolicDuration(float horizontalDistance);

    // Template data.
    void SetTemplateData(const WeaponSettings* settings, engine::Transform* view,
                         engine::AnimationCurve heightCurve) {
        _weaponSettings = settings;
        _view = view;
        _heightCurve = std::move(heightCurve);
    }

protected:
    void OnDisable() override;

    const WeaponSettings* _weaponSettings = nullptr;
    engine::Ref<engine::Transform> _view;
    engine::AnimationCurve _heightCurve;
    engine::Ref<IPool> _pool;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IWeaponSpawner* _weaponSpawner = nullptr;
    IHapticsService* _hapticsService = nullptr;
    int _weaponLevel = 0;
    float _weaponDamage = 0.0f;
    engine::Ref<IUnit> _unit;
    bool _isActive = false;

private:
    engine::Routine Spin();
    engine::Routine Lift();
    engine::Routine Arc(engine::Ref<engine::Transform> target, engine::Vector3 offset, engine::Vector3 scale,
                        float arcHeight, float duration);
    engine::Routine ArcToPoint(engine::Ref<engine::Transform> target, float duration, float delay,
                               Arrival onComplete);
    engine::Routine Parabolic(engine::Ref<engine::Transform> target, engine::Vector3 offset, float delay,
                              Arrival onComplete);

    engine::Ref<engine::Component> _originalPrefab;
    engine::RoutineHandle _moveCoroutine;
    engine::RoutineHandle _rotateCoroutine;
    engine::Tween _scaleTween;
    engine::Vector3 _angularVelocity;
    bool _spinning = false;
    bool _moving = false;
};

}  // namespace fendrel
