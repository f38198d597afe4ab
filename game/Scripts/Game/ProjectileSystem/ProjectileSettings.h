#pragma once
// A projectile template and its muzzle and hit effects. The shoot and hit sounds join when the game
// has sound settings to name.
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"

namespace fendrel {

class ProjectileSettings final : public engine::SettingsAsset {
public:
    const engine::AssetReference& Projectile() const { return _projectile; }
    const engine::AssetReference& FlashVfx() const { return _flashVfx; }
    const engine::AssetReference& HitVfx() const { return _hitVfx; }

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
    ENGINE_SETTINGS_FIELDS(ProjectileSettings, _projectile, _flashVfx, _hitVfx)
};

}  // namespace fendrel
