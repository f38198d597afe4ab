/*
 * Loads weapons onto stands and hands them to whoever flies through. OnInitialized starts Fill,
 * which loads one weapon at a time up to the capacity stat, while AddWeapon can append weapons
 * from elsewhere. Both put their weapons in one list, which Interact hands over after stopping the
 * fill.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"

#include <algorithm>

namespace fendrel {

// Wraps around the stands: with 3 of them, index 5 gives stand 2. The index must not be negative.
WeaponPlatform* WeaponGate::GetWeaponPoint(int index) const {
    if (_platforms.empty()) {
        return nullptr;
    }
    return _platforms[static_cast<size_t>(index) % _platforms.size()];
}

void WeaponGate::OnInitialized() {
    // A fill from an earlier set-up is stopped before the list is cleared, or its late weapons
    // would land in the new list.
    StopFilling();
    _weapons.clear();
    if (_platforms.empty()) {
        engine::Log::Error("WeaponGate '{}': no weapon platforms; the gate holds no weapons", Name());
        return;
    }
    if (WeaponSpawner == nullptr || StatInitializer == nullptr) {
        return;
    }
    const auto capacity =
        static_cast<size_t>(std::max(0.0f, StatInitializer->GetStatValue(StatId::Capacity)));
    _weapons.reserve(capacity + _expectedWeapons);
    // A cancelled source stays cancelled, so each fill needs a new one.
    _fillCts = engine::CancellationTokenSource();
    Fill(_fillCts.Token()).Forget();
}

engine::Task<> WeaponGate::Fill(engine::CancellationToken token) {
    // The gate can be destroyed while a load is awaited. The weak reference is tested before any
    // member is touched again, and the spawner, capacity and level are read before the first wait.
    const engine::Ref<WeaponGate> self(this);
    IWeaponSpawner* spawner = WeaponSpawner;
    const int capacity = static_cast<int>(StatInitializer->GetStatValue(StatId::Capacity));
    const int level = static_cast<int>(StatInitializer->GetUpgradeValue(StatId::Weapon, 0));
    for (int i = 0; i < capacity; ++i) {
        engine::Task<Weapon*> load = spawner->CreateWeapon(level);
        Weapon* weapon = co_await load;
        if (!self || token.IsCancellationRequested()) {
            if (weapon != nullptr) {
                weapon->Return();
            }
            co_return;
        }
        if (weapon == nullptr) {
            engine::Log::Error("WeaponGate '{}': no weapon of level {}; the gate holds {} of {}", Name(),
                               level, _weapons.size(), capacity);
            co_return;
        }
        _weapons.push_back(weapon);
        GetWeaponPoint(i)->Put(weapon->GetTransform());
    }
}

// Works on either side of set-up. With a capacity of 3 and 5 expected, both orders make room for
// at least 8: the count is kept for OnInitialized, and the list grows at once.
void WeaponGate::ExpectWeapons(size_t count) {
    _expectedWeapons += count;
    _weapons.reserve(_weapons.capacity() + count);
}

void WeaponGate::StopFilling() {
    _fillCts.Cancel();
}

void WeaponGate::OnDestroyed() {
    StopFilling();
}

void WeaponGate::AddWeapon(Weapon& weapon, float animationDelay) {
    // The index is the list size before the weapon is added, so it names the next stand.
    WeaponPlatform* platform = GetWeaponPoint(static_cast<int>(_weapons.size()));
    if (platform == nullptr) {
        engine::Log::Error("WeaponGate '{}': no weapon platforms; the weapon goes back", Name());
        weapon.Return();
        return;
    }
    _weapons.push_back(&weapon);
    weapon.ResetParent();
    // Either end may be gone when the flight finishes, so the callback holds references it can
    // test and not bare pointers.
    const engine::Ref<WeaponPlatform> stand(platform);
    const engine::Ref<Weapon> flying(&weapon);
    weapon.MoveToTarget(platform->GetTransform(), _offset, animationDelay, [stand, flying] {
        if (stand && flying) {
            stand->Put(flying->GetTransform());
        }
    });
}

void WeaponGate::Interact(IInteractor& interactor) {
    HapticTap();
    // Stopped before the hand-over, so that a weapon still loading goes back to the spawner's pool
    // and does not join a list already given away.
    StopFilling();
    HandWeaponsOver(interactor, _weapons);
    Disable(true);
}

}  // namespace fendrel
