#pragma once
// The player's weapons: mounts them on the aircraft model's points, rebuilds them when the count or
// level changes, hands weapons flown in from gates to their points, and gives one up to a hit.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace fendrel {

class IVfxSpawner;
class IWeaponSpawner;
class Weapon;
class WeaponViewContainer;

class WeaponController final : public engine::Component, public IWeaponController {
public:
    IUnit* Unit() const override { return _unit.Get(); }
    const std::vector<Weapon*>& CurrentWeapons() const override { return _weapons; }
    void EquipWeapon(Weapon& weapon) override;
    void UnEquipWeapon(Weapon& weapon) override;
    void ReleaseWeapons() override;
    void InstallWeapons(const std::vector<Weapon*>& weapons, bool animate) override;

    void Initialize(IWeaponSpawner& weaponSpawner, IUnit& unit, IVfxSpawner* vfxSpawner);
    void ActivateWeapons(bool value);
    // Started, not awaited: a newer call cancels this one before its next slot, and a creation it
    // finds cancelled when it lands goes back to the pool.
    void UpdateWeapons(WeaponViewContainer* weaponViewContainer, int weaponsCount, int weaponsLevel);
    void EquipWeaponAtIndex(Weapon& weapon, int index);
    // Drops the last weapon while more than one is mounted.
    bool TryRemoveWeapon();
    void OnDestroying();

    bool IsWeaponsActive() const { return _isWeaponsActive; }
    // Weapons handed over with a flight that have not landed yet.
    int PendingInstallCount() const override;
    // Mounted plus flying in: what the aircraft will carry.
    int WeaponCount() const { return static_cast<int>(_weapons.size()) + PendingInstallCount(); }
    // The mount point for a weapon index; null (after logging) without a container or points.
    engine::Transform* GetWeaponPoint(int index) const;

private:
    static constexpr size_t kPointChildren = 8;  // guns sharing a point and their equip effects
    // The most guns a flight can gather: a level holds up to five gates and platforms, each filled to
    // the highest capacity and topped up by its capacity chests.
    static constexpr size_t kMostWeapons = 64;

    engine::Task<> RebuildWeapons(int weaponsCount, int weaponsLevel, engine::CancellationToken token);
    // Mounts on the point, or, with no point to mount on, returns the weapon. False when returned.
    bool Mount(Weapon& weapon, engine::Transform* point);
    void OnDestroy() override;

    IWeaponSpawner* _weaponSpawner = nullptr;
    std::vector<Weapon*> _weapons;
    std::vector<engine::Ref<Weapon>> _pendingInstalls;
    engine::Ref<WeaponViewContainer> _weaponViewContainer;
    engine::Ref<IUnit> _unit;
    IVfxSpawner* _vfxSpawner = nullptr;
    bool _isWeaponsActive = false;
    std::optional<engine::CancellationTokenSource> _weaponUpdateCts;
};

}  // namespace fendrel
