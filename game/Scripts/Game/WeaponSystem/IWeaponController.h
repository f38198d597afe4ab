#pragma once
// The weapons mounted on the aircraft. The interface is final; the weapons issue brings `Weapon`.
#include <vector>

namespace fendrel {

class IUnit;
class Weapon;

class IWeaponController {
public:
    virtual ~IWeaponController() = default;
    virtual IUnit* Unit() const = 0;
    virtual const std::vector<Weapon*>& CurrentWeapons() const = 0;
    virtual void EquipWeapon(Weapon& weapon) = 0;
    virtual void UnEquipWeapon(Weapon& weapon) = 0;
    virtual void ReleaseWeapons() = 0;
    virtual void InstallWeapons(const std::vector<Weapon*>& weapons, bool animate) = 0;
    // Weapons handed over with an animation and still flying to their mount points.
    virtual int PendingInstallCount() const = 0;
};

}  // namespace fendrel
