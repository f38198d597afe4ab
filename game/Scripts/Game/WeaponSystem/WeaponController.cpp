#include "game/Scripts/Game/WeaponSystem/WeaponController.h"

#include <algorithm>

namespace fendrel {

void WeaponController::UnEquipWeapon(Weapon& weapon) {
    _weapons.erase(std::remove(_weapons.begin(), _weapons.end(), &weapon), _weapons.end());
}

void WeaponController::ReleaseWeapons() {
    ++_releases;
    _weapons.clear();
}

void WeaponController::InstallWeapons(const std::vector<Weapon*>& weapons, bool) {
    _weapons.insert(_weapons.end(), weapons.begin(), weapons.end());
}

void WeaponController::Initialize(IWeaponSpawner& weaponSpawner, IUnit& unit, IVfxSpawner* vfxSpawner) {
    _weaponSpawner = &weaponSpawner;
    _unit = &unit;
    _vfxSpawner = vfxSpawner;
}

void WeaponController::UpdateWeapons(WeaponViewContainer* weaponViewContainer, int weaponsCount,
                                     int weaponsLevel) {
    _updates.push_back({weaponViewContainer, weaponsCount, weaponsLevel});
}

bool WeaponController::TryRemoveWeapon() {
    if (_weapons.size() <= 1) {
        return false;
    }
    _weapons.pop_back();
    return true;
}

}  // namespace fendrel
