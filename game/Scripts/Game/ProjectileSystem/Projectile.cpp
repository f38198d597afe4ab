/*
 * Gives every projectile kind its link to the pool and its effects. Initialize stores the
 * settings, services and pool, and has to run before a shot: without it the effect calls and
 * Return quietly do nothing. The derived kinds call these helpers from their own flight code.
 */
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"

#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

void Projectile::Shoot(IUnit*, engine::Vector3, engine::Vector3, const ProjectileParameters&) {}
void Projectile::Shoot(engine::Vector3, engine::Vector3, const ProjectileParameters&) {}
void Projectile::Shoot(IUnit*, float, engine::Vector3, engine::Vector3) {}
void Projectile::Shoot(IUnit*, IUnit*, float, engine::Vector3, engine::Vector3) {}
void Projectile::HitSfx(engine::Vector3) {}

void Projectile::Initialize(const ProjectileSettings& projectileSettings,
                            IProjectileSpawner& projectileSpawner, IVfxSpawner* vfxSpawner,
                            ISfxPlayer* sfxPlayer, IPool& pool) {
    // Only the address is kept, so the settings must outlive the projectile's use of them.
    _settings = &projectileSettings;
    _projectileSpawner = &projectileSpawner;
    _vfxSpawner = vfxSpawner;
    _sfxPlayer = sfxPlayer;
    _pool = engine::Ref<IPool>(&pool);
}

void Projectile::Return() {
    // The pool is held through a Ref and may be gone by now; the projectile is then left where it
    // is.
    if (IPool* pool = _pool.Get()) {
        pool->ReturnComponent(*this);
    }
}

void Projectile::HitVfx(engine::Vector3 position, engine::Vector3 normal) {
    // An effect is optional: settings without a valid key for it spawn nothing.
    if (_vfxSpawner != nullptr && _settings != nullptr && _settings->HitVfx().RuntimeKeyIsValid()) {
        _vfxSpawner->Spawn(_settings->HitVfx(), position, normal, 1.0f);
    }
}

void Projectile::FlashVfx(engine::Vector3 position, engine::Vector3 direction) {
    if (_vfxSpawner != nullptr && _settings != nullptr && _settings->FlashVfx().RuntimeKeyIsValid()) {
        _vfxSpawner->Spawn(_settings->FlashVfx(), position, direction, 1.0f);
    }
}

}  // namespace fendrel
