/*
 * Keeps a list of mounted weapons and a list of weapons still flying in, and ties both to the
 * points of the model's WeaponViewContainer. EquipWeapon and EquipWeaponAtIndex go through Mount,
 * and a weapon joins the mounted list only when Mount had a point for it; otherwise it is
 * returned. UpdateWeapons cancels the running rebuild and starts RebuildWeapons, a coroutine that
 * awaits the spawner slot by slot while other calls may change the same list. Initialize has to
 * come first, since the rebuild calls the spawner it stores.
 */
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace fendrel {

using engine::Vector3;

// The list is emptied before ActivateWeapons runs, so that call only resets the flag that Mount
// hands to later weapons.
void WeaponController::Initialize(IWeaponSpawner& weaponSpawner, IUnit& unit, IVfxSpawner* vfxSpawner) {
    _weaponSpawner = &weaponSpawner;
    _unit = engine::Ref<IUnit>(&unit);
    _vfxSpawner = vfxSpawner;
    _weapons.clear();
    ActivateWeapons(false);
}

void WeaponController::ActivateWeapons(bool value) {
    _isWeaponsActive = value;
    for (Weapon* weapon : _weapons) {
        weapon->Activate(value);
    }
}

// The container wraps the index, so with 4 points index 5 gives point 1. A destroyed point also
// ends in null and the same log line.
engine::Transform* WeaponController::GetWeaponPoint(int index) const {
    const WeaponViewContainer* container = _weaponViewContainer.Get();
    engine::Transform* point = container != nullptr ? container->GetWeaponPoint(index) : nullptr;
    if (point == nullptr) {
        engine::Log::Error("WeaponController.GetWeaponPoint({0}) _weaponContainer is Null", index);
    }
    return point;
}

bool WeaponController::Mount(Weapon& weapon, engine::Transform* point) {
    weapon.StopActions();
    // Dropped from the pending list before the point is checked, so a weapon returned below no
    // longer counts as flying in either.
    _pendingInstalls.erase(std::remove(_pendingInstalls.begin(), _pendingInstalls.end(), &weapon),
                           _pendingInstalls.end());
    if (point == nullptr) {
        weapon.Return();
        return false;
    }
    engine::Transform& transform = weapon.GetTransform();
    transform.SetParent(point, false);
    // The local pose is overwritten after parenting, so whatever pose the weapon arrived with, it
    // ends half a unit along the point's up axis, unrotated and at scale one.
    transform.SetLocalPosition(Vector3::Up() * 0.5f);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(Vector3::One());
    weapon.SetOwnerUnit(_unit.Get());
    weapon.Activate(_isWeaponsActive);
    weapon.EquipAnimation();
    if (_vfxSpawner != nullptr && weapon.Settings() != nullptr &&
        weapon.Settings()->EquipVfxReference().RuntimeKeyIsValid()) {
        _vfxSpawner->SpawnOnTarget(weapon.Settings()->EquipVfxReference(), *point, Vector3::Zero());
    }
    return true;
}

void WeaponController::EquipWeapon(Weapon& weapon) {
    if (Mount(weapon, GetWeaponPoint(static_cast<int>(_weapons.size())))) {
        _weapons.push_back(&weapon);
    }
}

void WeaponController::EquipWeaponAtIndex(Weapon& weapon, int index) {
    if (!Mount(weapon, GetWeaponPoint(index))) {
        return;
    }
    // An index inside the list pushes the later weapons back by one; one past the end, or a
    // negative one, appends.
    if (index >= 0 && static_cast<size_t>(index) < _weapons.size()) {
        _weapons.insert(_weapons.begin() + index, &weapon);
    } else {
        _weapons.push_back(&weapon);
    }
}

void WeaponController::UnEquipWeapon(Weapon& weapon) {
    // Off the list before Return, so code run by the return no longer finds it mounted.
    _weapons.erase(std::remove(_weapons.begin(), _weapons.end(), &weapon), _weapons.end());
    weapon.Return();
}

void WeaponController::ReleaseWeapons() {
    if (_weapons.empty()) {
        return;
    }
    // Returning can run code that looks at the list: walk a copy.
    const std::vector<Weapon*> weapons = std::move(_weapons);
    _weapons.clear();
    for (Weapon* weapon : weapons) {
        weapon->UnEquip(*this);
    }
}

// Weapons flying in do not count: with 1 mounted and 2 on their way this is false and nothing is
// dropped.
bool WeaponController::TryRemoveWeapon() {
    if (_weapons.size() <= 1) {
        return false;
    }
    Weapon* last = _weapons.back();
    UnEquipWeapon(*last);
    return true;
}

// The list can keep entries for weapons that were destroyed or stopped moving without being
// mounted, so its size is not the count.
int WeaponController::PendingInstallCount() const {
    return static_cast<int>(
        std::count_if(_pendingInstalls.begin(), _pendingInstalls.end(),
                      [](const engine::Ref<Weapon>& weapon) { return weapon && weapon->IsMoving(); }));
}

void WeaponController::InstallWeapons(const std::vector<Weapon*>& weapons, bool animate) {
    // Counted once, then advanced for each launch: with 2 mounted and 1 flying in, two new weapons
    // head for indices 3 and 4 with delays 0.1 and 0.2.
    int index = static_cast<int>(_weapons.size()) + PendingInstallCount();
    float delay = 0.0f;
    for (Weapon* weapon : weapons) {
        if (weapon == nullptr) {
            continue;
        }
        weapon->ResetParent();
        if (!animate) {
            EquipWeapon(*weapon);
            continue;
        }
        engine::Transform* point = GetWeaponPoint(index);
        if (point == nullptr) {
            weapon->Return();
            continue;
        }
        delay += 0.1f;
        weapon->MoveToTargetAndEquip(*this, *point, 1.0f, delay);
        _pendingInstalls.emplace_back(weapon);
        ++index;
    }
}

void WeaponController::UpdateWeapons(WeaponViewContainer* weaponViewContainer, int weaponsCount,
                                     int weaponsLevel) {
    _weaponViewContainer = weaponViewContainer;
    // Guns are mounted in flight, each with its equip effect on the same point: the points make
    // room for them now rather than on the first mount, and the lists room for every gun a flight
    // can gather, mounted or flying in, so hand-overs in flight never grow them.
    if (weaponViewContainer != nullptr) {
        for (const engine::Ref<engine::Transform>& point : weaponViewContainer->WeaponPoints()) {
            if (engine::Transform* transform = point.Get()) {
                transform->ReserveChildren(kPointChildren);
            }
        }
        // Guns stack on the points once there are more of them than points.
        const size_t most = std::max(weaponViewContainer->WeaponPoints().size(), kMostWeapons);
        _weapons.reserve(most);
        _pendingInstalls.reserve(most);
    }
    // Cancelled before the source is replaced: the old rebuild holds a token of the old source and
    // must see it cancelled when it resumes.
    if (_weaponUpdateCts) {
        _weaponUpdateCts->Cancel();
    }
    _weaponUpdateCts.emplace();
    RebuildWeapons(weaponsCount, weaponsLevel, _weaponUpdateCts->Token());
}

engine::Task<> WeaponController::RebuildWeapons(int weaponsCount, int weaponsLevel,
                                                engine::CancellationToken token) {
    const engine::Ref<WeaponController> self(this);
    try {
        while (static_cast<int>(_weapons.size()) > weaponsCount) {
            Weapon* last = _weapons.back();
            _weapons.pop_back();
            last->Return();
        }
        // With two level 1 weapons, a count of 3 and level 2, slots 0 and 1 are each emptied and
        // refilled in place, then slot 2 is appended. Weapons already at the level are kept.
        for (int i = 0; i < weaponsCount && !token.IsCancellationRequested(); ++i) {
            if (static_cast<size_t>(i) < _weapons.size()) {
                if (_weapons[static_cast<size_t>(i)]->WeaponLevel() == weaponsLevel) {
                    continue;
                }
                Weapon* old = _weapons[static_cast<size_t>(i)];
                _weapons.erase(_weapons.begin() + i);
                old->Return();
            }
            // No token is passed, so a cancelled rebuild's weapon can still arrive and has to be
            // handed back below.
            engine::Task<Weapon*> creation = _weaponSpawner->CreateWeapon(weaponsLevel);
            Weapon* weapon = co_await creation;
            // A controller gone, or a newer rebuild started, while the weapon was made: it is not
            // mounted, so no weapon is doubled and no point shared.
            if (!self || token.IsCancellationRequested()) {
                if (weapon != nullptr) {
                    weapon->Return();
                }
                // Caught below, so cancellation ends in an info line, while a weapon that could
                // not be made ends the rebuild with an error line.
                throw engine::OperationCanceled();
            }
            if (weapon == nullptr) {
                throw std::runtime_error("no weapon of level " + std::to_string(weaponsLevel) +
                                         " could be made");
            }
            EquipWeaponAtIndex(*weapon, i);
        }
    } catch (const engine::OperationCanceled&) {
        engine::Log::Info("UpdateWeapons was canceled.");
    } catch (const std::exception& error) {
        engine::Log::Error("UpdateWeapons error: {0}", error.what());
    }
}

void WeaponController::OnDestroying() {
    ReleaseWeapons();
    if (_weaponUpdateCts) {
        _weaponUpdateCts->Cancel();
        // Reset so that a later OnDestroy finds nothing left to cancel.
        _weaponUpdateCts.reset();
    }
}

void WeaponController::OnDestroy() {
    if (_weaponUpdateCts) {
        _weaponUpdateCts->Cancel();
    }
}

}  // namespace fendrel
