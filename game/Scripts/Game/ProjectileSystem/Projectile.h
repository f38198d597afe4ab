#pragma once
// The base of everything a shooter fires: made by the projectile spawner from the scene-wide pool,
// armed by one of the Shoot forms, and handed back to the pool by Return. The shooter and the
// target are held weakly: either may be gone before the projectile lands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectile.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileParameters.h"
#include "game/Scripts/Game/WeaponSystem/IUnit.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

namespace fendrel {

class IProjectileSpawner;
class ISfxPlayer;
class IVfxSpawner;
class ProjectileSettings;

class Projectile : public engine::Component, public IProjectile, public IPoolable {
public:
    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    virtual float Speed() const = 0;
    // The forms a shooter may use; each kind implements the ones it answers, the rest do nothing.
    virtual void Shoot(IUnit* owner, engine::Vector3 position, engine::Vector3 direction,
                       const ProjectileParameters& parameters);
    virtual void Shoot(engine::Vector3 position, engine::Vector3 direction,
                       const ProjectileParameters& parameters);
    virtual void Shoot(IUnit* owner, float damage, engine::Vector3 position, engine::Vector3 direction);
    virtual void Shoot(IUnit* owner, IUnit* target, float damage, engine::Vector3 position,
                       engine::Vector3 direction);
    virtual void Return();
    virtual void HitVfx(engine::Vector3 position, engine::Vector3 normal);
    virtual void FlashVfx(engine::Vector3 position, engine::Vector3 direction);
    // Silent until the game has sound settings for projectiles.
    virtual void HitSfx(engine::Vector3 position);

    void Initialize(const ProjectileSettings& projectileSettings, IProjectileSpawner& projectileSpawner,
                    IVfxSpawner* vfxSpawner, ISfxPlayer* sfxPlayer, IPool& pool);

    IUnit* Owner() const { return _owner.Get(); }
    float Damage() const { return _damage; }
    IUnit* Target() const { return _target.Get(); }
    IProjectileSpawner* ProjectileSpawner() const { return _projectileSpawner; }
    const ProjectileSettings* Settings() const { return _settings; }

protected:
    engine::Ref<IUnit> _owner;
    float _damage = 0.0f;
    engine::Ref<IUnit> _target;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::Ref<IPool> _pool;
    const ProjectileSettings* _settings = nullptr;

private:
    engine::Ref<engine::Component> _originalPrefab;
};

}  // namespace fendrel
