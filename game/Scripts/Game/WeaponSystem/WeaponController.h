#pragma once
// The player's weapon controller. For now it only records what the player asks of it, so that the
// flight runs and can be tested; the weapons issue replaces it with the one that mounts and fires.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"

#include <vector>

namespace fendrel {

class IVfxSpawner;
class IWeaponSpawner;
class WeaponViewContainer;

class WeaponController final : public engine::Component, public IWeaponController {
public:
    struct WeaponsUpdate {
        WeaponViewContainer* container = nullptr;
        int weaponsCount = 0;
        int weaponsLevel = 0;
    };

    IUnit* Unit() const override { return _unit; }
    const std::vector<Weapon*>& CurrentWeapons() const override { return _weapons; }
    void EquipWeapon(Weapon& weapon) override { _weapons.push_back(&weapon); }
    void UnEquipWeapon(Weapon& weapon) override;
    void ReleaseWeapons() override;
    void InstallWeapons(const std::vector<Weapon*>& weapons, bool animate) override;

    void Initialize(IWeaponSpawner& weaponSpawner, IUnit& unit, IVfxSpawner* vfxSpawner);
    void ActivateWeapons(bool value) { _isWeaponsActive = value; }
    void UpdateWeapons(WeaponViewContainer* weaponViewContainer, int weaponsCount, int weaponsLevel);
    // Drops the last weapon while more than one is mounted.
    bool TryRemoveWeapon();
    void OnDestroying() { _destroyed = true; }

    // What the player asked, for tests and the flight's checks.
    bool IsWeaponsActive() const { return _isWeaponsActive; }
    int ReleaseCount() const { return _releases; }
    const std::vector<WeaponsUpdate>& Updates() const { return _updates; }
    bool Destroyed() const { return _destroyed; }
    IWeaponSpawner* Spawner() const { return _weaponSpawner; }

private:
    IWeaponSpawner* _weaponSpawner = nullptr;
    std::vector<Weapon*> _weapons;
    IUnit* _unit = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    bool _isWeaponsActive = false;
    int _releases = 0;
    std::vector<WeaponsUpdate> _updates;
    bool _destroyed = false;
};

}  // namespace fendrel
