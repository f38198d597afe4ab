#pragma once
// The settings of one weapon level: its template, its projectile, how the fire-rate and range stats
// become a delay and a distance, and the effect shown when it is mounted.
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Utilities/CalculationOperations/ExponentialScalingOperation.h"

#include <string>

namespace fendrel {

class WeaponSettings final : public engine::SettingsAsset {
public:
    const std::string& Id() const { return _id; }
    const engine::AssetReference& WeaponReference() const { return _weaponReference; }
    const fendrel::ProjectileSettings* ProjectileSettings() const { return _projectileSettings; }
    const engine::AssetReference& EquipVfxReference() const { return _equipVfxReference; }

    // Seconds between volleys for a fire-rate value; 0 without a scaling.
    float NormalizeFireRate(float value) const;
    // The flight distance for a range value; 0 without a scaling.
    float NormalizeRange(float value) const;

    // A template, a projectile and both scalings.
    void Validate(engine::ValidationContext& context) const override;

    // Test and tool data.
    void Set(std::string id, engine::AssetReference weaponReference,
             const fendrel::ProjectileSettings* projectileSettings,
             const ExponentialScalingOperation* fireRate, const ExponentialScalingOperation* range,
             engine::AssetReference equipVfxReference = {}) {
        _id = std::move(id);
        _weaponReference = std::move(weaponReference);
        _projectileSettings = projectileSettings;
        _fireRateCalculation = fireRate;
        _rangeCalculation = range;
        _equipVfxReference = std::move(equipVfxReference);
    }

private:
    std::string _id;
    engine::ui::SpritePtr _icon;  // shown by the views that list weapons
    engine::AssetReference _weaponReference;
    const fendrel::ProjectileSettings* _projectileSettings = nullptr;
    const ExponentialScalingOperation* _fireRateCalculation = nullptr;
    const ExponentialScalingOperation* _rangeCalculation = nullptr;
    engine::AssetReference _equipVfxReference;
    ENGINE_SETTINGS_FIELDS(WeaponSettings, _id, _weaponReference, _projectileSettings, _fireRateCalculation,
                           _rangeCalculation, _equipVfxReference)
};

// The weapon levels: entry i belongs to level i + 1.
class WeaponSettingsContainer final : public engine::SettingsAsset {
public:
    const std::vector<const fendrel::WeaponSettings*>& WeaponSettings() const { return _weaponSettings; }
    // The first entry with the id; null when none.
    const fendrel::WeaponSettings* GetSettings(const std::string& id) const;

    // At least one entry, none empty.
    void Validate(engine::ValidationContext& context) const override;

    // Test data.
    void SetWeaponSettings(std::vector<const fendrel::WeaponSettings*> settings) {
        _weaponSettings = std::move(settings);
    }

private:
    std::vector<const fendrel::WeaponSettings*> _weaponSettings;
    ENGINE_SETTINGS_FIELDS(WeaponSettingsContainer, _weaponSettings)
};

}  // namespace fendrel
