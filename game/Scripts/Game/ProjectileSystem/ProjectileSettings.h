#pragma once
// A projectile template, its muzzle and hit effects, and its shoot and hit sounds (authored; nothing
// plays them yet).
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"

namespace fendrel {

class ProjectileSettings final : public engine::SettingsAsset {
public:
    const engine::AssetReference& Projectile() const { return _projectile; }
    const engine::AssetReference& FlashVfx() const { return _flashVfx; }
    const engine::AssetReference& HitVfx() const { return _hitVfx; }
    const SfxSettings* ShootSfx() const { return _shootSfx; }
    const SfxSettings* HitSfx() const { return _hitSfx; }

    // The projectile is required; the effects may be left unset.
    void Validate(engine::ValidationContext& context) const override;

    // Test and tool data.
    void SetReferences(engine::AssetReference projectile, engine::AssetReference flashVfx,
                       engine::AssetReference hitVfx) {
        _projectile = std::move(projectile);
        _flashVfx = std::move(flashVfx);
        _hitVfx = std::move(hitVfx);
    }

private:
    engine::AssetReference _projectile;
    engine::AssetReference _flashVfx;
    engine::AssetReference _hitVfx;
    const SfxSettings* _shootSfx = nullptr;
    const SfxSettings* _hitSfx = nullptr;
    ENGINE_SETTINGS_FIELDS(ProjectileSettings, _projectile, _flashVfx, _hitVfx, _shootSfx, _hitSfx)
};

}  // namespace fendrel
