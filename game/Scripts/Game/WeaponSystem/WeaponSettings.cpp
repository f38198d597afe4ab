/*
 * Turns weapon stats into firing values through the scaling assets, finds a weapon's settings by
 * id, and checks that both kinds of settings asset are filled in.
 */
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"

namespace fendrel {

float WeaponSettings::NormalizeFireRate(float value) const {
    return _fireRateCalculation != nullptr ? _fireRateCalculation->Calculate(value) : 0.0f;
}

float WeaponSettings::NormalizeRange(float value) const {
    return _rangeCalculation != nullptr ? _rangeCalculation->Calculate(value) : 0.0f;
}

// Each check runs whatever the earlier ones gave. The icon and the equip effect are not required;
// mounting leaves the effect out when its key is invalid.
void WeaponSettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
    context.Require(_weaponReference.RuntimeKeyIsValid(), "_weaponReference", "is set");
    context.Require(_projectileSettings != nullptr, "_projectileSettings", "is set");
    context.Require(_fireRateCalculation != nullptr, "_fireRateCalculation", "is set");
    context.Require(_rangeCalculation != nullptr, "_rangeCalculation", "is set");
}

const WeaponSettings* WeaponSettingsContainer::GetSettings(const std::string& id) const {
    for (const fendrel::WeaponSettings* settings : _weaponSettings) {
        // Empty entries are stepped over here, since Validate only reports them.
        if (settings != nullptr && settings->Id() == id) {
            return settings;
        }
    }
    return nullptr;
}

void WeaponSettingsContainer::Validate(engine::ValidationContext& context) const {
    context.Require(!_weaponSettings.empty(), "_weaponSettings", "holds at least one weapon");
    for (const fendrel::WeaponSettings* settings : _weaponSettings) {
        if (!context.Require(settings != nullptr, "_weaponSettings", "names no missing entry")) {
            // One missing entry is enough: further ones would repeat the same message.
            break;
        }
    }
}

}  // namespace fendrel
