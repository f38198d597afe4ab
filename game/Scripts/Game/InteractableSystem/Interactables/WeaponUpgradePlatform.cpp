/*
 * Keeps the weapons on its stands matched to a wanted level and count, and gives them away on
 * contact. Shots fill a progress bar in TakeDamage, and a full bar raises the level; a change of
 * the capacity stat changes the count. Either one calls StartReconcile, which cancels the running
 * job and starts a new one that loads weapons one by one and swaps them into the held list.
 * Interact stops that job first, then sends the weapons to a gate or straight to the interactor.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"
#include "game/Scripts/Utilities/Formations/DefinedFormation.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <algorithm>

namespace fendrel {

void WeaponUpgradePlatform::SetParts(Parts parts) {
    _parts = std::move(parts);
    if (_parts.view != nullptr) {
        // Taken once, as the pose TakeDamage returns to, so the view must be at rest when the
        // parts are set.
        _restRotation = _parts.view->LocalRotation();
    }
}

std::vector<engine::Vector3> WeaponUpgradePlatform::GetPositions(int count) const {
    return Positions(count);
}

// Looks the layout up by the number of stands that can be filled: 5 weapons on 3 stands use the
// entry for 3. Without a formation, or with a missing or empty entry, it falls back to a single
// point at the origin, so the result is never empty and Layout can take a remainder by its size.
const std::vector<engine::Vector3>& WeaponUpgradePlatform::Positions(int count) const {
    static const std::vector<engine::Vector3> origin{engine::Vector3::Zero()};
    const int key = std::min(count, static_cast<int>(_parts.platforms.size()));
    if (_parts.formation != nullptr) {
        if (const std::vector<engine::Vector3>* points = _parts.formation->Points().Find(key)) {
            if (!points->empty()) {
                return *points;
            }
        }
    }
    return origin;
}

// Weapons beyond the shown stands share them: with 3 shown, weapon 3 goes on stand 0. Layout keeps
// the divisor at 1 or more, and callers make sure there are platforms.
WeaponPlatform* WeaponUpgradePlatform::Stand(int index) const {
    return _parts.platforms[static_cast<size_t>(index % _shownStands)];
}

void WeaponUpgradePlatform::OnInitialized() {
    // A job from an earlier set-up indexes the held list, so it is stopped before the list is
    // cleared.
    TryCancelUpgrade();
    _baseWeaponLevel = 1;
    // Two levels rise together from different starts: this one picks the weapons to load, the base
    // level drives the bar and its threshold. With a progression level of 4 they start at 5 and 1,
    // and one upgrade makes them 6 and 2.
    _weaponLevel = (StatInitializer != nullptr ? StatInitializer->CalculateWeaponProgressionLevel() : 0) + 1;
    _weapons.clear();
    _weaponProgress = 0.0f;
    if (StatInitializer == nullptr) {
        return;
    }
    _statChanged = StatInitializer->OnStatChanged().Subscribe([this](StatId id) { StatChanged(id); });
    // Read once here, so the thresholds do not shift if power changes during play.
    _power = StatInitializer->GetStatValue(StatId::Power);
    const int capacity = static_cast<int>(StatInitializer->GetStatValue(StatId::Capacity));
    _weaponsCount = capacity;
    if (_parts.upgradeProgressDisplay != nullptr) {
        _parts.upgradeProgressDisplay->UpdateView(_weaponProgress, _baseWeaponLevel);
    }
    if (_parts.platforms.empty()) {
        engine::Log::Error("WeaponUpgradePlatform '{}': no weapon platforms; it holds no weapons", Name());
        return;
    }
    // Room for the weapons at the highest count this level can reach (a capacity chest's pieces
    // raise it a level at most each), here and in whichever gate receives them.
    size_t capacityLevels = 0;
    if (Controller != nullptr) {
        for (Interactable* interactable : Controller->Interactables()) {
            if (const auto* chest = dynamic_cast<const CapacityChest*>(interactable)) {
                capacityLevels += chest->MostCapacityLevels();
            }
        }
    }
    // A negative capacity is raised to 0 before the cast, which would otherwise turn it into a
    // huge size. With a capacity of 3 and chests worth 2 and 1 levels, room is made for 6.
    const size_t most = static_cast<size_t>(std::max(capacity, 0)) + capacityLevels;
    _weapons.reserve(most);
    if (Controller != nullptr) {
        for (Interactable* interactable : Controller->Interactables()) {
            if (auto* gate = dynamic_cast<WeaponGate*>(interactable)) {
                gate->ExpectWeapons(most);
            }
        }
    }
    // At the start only as many stands show as there are weapons: a capacity of 2 on 4 stands
    // shows 2.
    Layout(capacity, std::min(capacity, static_cast<int>(_parts.platforms.size())));
    StartReconcile();
}

void WeaponUpgradePlatform::Layout(int count, int stands) {
    const std::vector<engine::Vector3>& positions = Positions(count);
    for (WeaponPlatform* platform : _parts.platforms) {
        platform->Enable(false);
    }
    for (int j = 0; j < stands; ++j) {
        WeaponPlatform* platform = _parts.platforms[static_cast<size_t>(j)];
        // Enabled before it is moved, because MoveLocal glides only an active stand and places an
        // inactive one at once.
        platform->Enable(true);
        // Points repeat when there are fewer of them than stands: with 2 points, the third stand
        // takes the first point again.
        platform->MoveLocal(positions[static_cast<size_t>(j) % positions.size()] + _offset);
    }
    _shownStands = std::max(stands, 1);
    _standsMoved = true;
}

void WeaponUpgradePlatform::StatChanged(StatId id) {
    if (id != StatId::Capacity || !GetGameObject().ActiveInHierarchy() || StatInitializer == nullptr ||
        _parts.platforms.empty()) {
        return;
    }
    const int count = static_cast<int>(StatInitializer->GetStatValue(StatId::Capacity));
    // Compared as whole numbers, so a capacity going from 3.2 to 3.6 changes nothing and starts no
    // job.
    if (count == _weaponsCount) {
        return;
    }
    _weaponsCount = count;
    // Every stand is shown after a change, whatever the count, as the level was designed.
    Layout(count, static_cast<int>(_parts.platforms.size()));
    StartReconcile();
}

void WeaponUpgradePlatform::CollectEffectReferences(std::vector<engine::AssetReference>& references) const {
    AddEffectReference(references, _parts.upgradeVfx);
    AddEffectReference(references, _parts.pickUpVfx);
}

void WeaponUpgradePlatform::TakeDamage(const DamageEvent& damageEvent) {
    HapticTap();
    ShowDamage(damageEvent);
    if (_parts.view != nullptr) {
        _punchTween.Kill();
        // A punch cut short leaves the view tilted. Going back to the rest pose before the next
        // one keeps quick hits from adding up their tilt.
        _parts.view->SetLocalRotation(_restRotation);
        engine::Transform* view = _parts.view;
        const engine::Quaternion rest = _restRotation;
        _punchTween = engine::DOPunchRotation(*view, engine::Vector3::One() * _punchStrength, 0.5f, 5, 1.0f)
                          .OnComplete([view, rest] { view->SetLocalRotation(rest); });
    }
    // The cost of the next level, scaled by power: a progression value of 2 at a power of 10 needs
    // 20. Without a progression it is 0, and any hit that does not lower the progress gives a
    // level.
    const float threshold =
        _parts.upgradeProgression != nullptr
            ? _parts.upgradeProgression->GetProgressionValue(_baseWeaponLevel + 1) * _power
            : 0.0f;
    const float weaponMultiplier =
        EnvironmentSpawner != nullptr ? EnvironmentSpawner->GetWeaponMultiplier() : 1.0f;
    _weaponProgress += weaponMultiplier * damageEvent.Value * _multiplier;
    if (_weaponProgress >= threshold) {
        // What a hit brings beyond the threshold is dropped, and one hit gives one level at most:
        // at 18 of 20, a hit worth 6 leaves 0 and not 4.
        _weaponProgress = 0.0f;
        ++_weaponLevel;
        ++_baseWeaponLevel;
        if (!_parts.platforms.empty()) {
            if (VfxSpawner != nullptr && _parts.center != nullptr) {
                VfxSpawner->Spawn(_parts.upgradeVfx, _parts.center->Position(), engine::Vector3::Up(), 3.0f)
                    .Forget();
            }
            StartReconcile();
        }
    }
    if (_parts.upgradeProgressDisplay != nullptr) {
        // A level that needs nothing shows an empty bar rather than dividing by zero.
        const float fraction = threshold > 0.0f ? _weaponProgress / threshold : 0.0f;
        _parts.upgradeProgressDisplay->UpdateView(fraction, _baseWeaponLevel);
    }
}

void WeaponUpgradePlatform::StartReconcile() {
    TryCancelUpgrade();
    if (WeaponSpawner == nullptr) {
        return;
    }
    // A source whose job ran to its end was not cancelled and serves the next job: a new one is
    // made only after a cancel.
    if (_upgradeCts.IsCancellationRequested()) {
        _upgradeCts = engine::CancellationTokenSource();
    }
    Reconcile(_upgradeCts.Token()).Forget();
}

// Goes through the slots in order and loads only where the held weapon has the wrong level or is
// missing. A job stopped halfway therefore leaves usable work: from levels 2, 2, 2 toward 3 it may
// leave 3, 2, 2, and a next job for level 3 skips the first slot.
engine::Task<> WeaponUpgradePlatform::Reconcile(engine::CancellationToken token) {
    const engine::Ref<WeaponUpgradePlatform> self(this);
    IWeaponSpawner* spawner = WeaponSpawner;
    // Level and count are copied, so one job works toward a fixed goal; a change of either starts
    // another job.
    const int level = _weaponLevel;
    const int count = _weaponsCount;
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (at < _weapons.size() && _weapons[at]->WeaponLevel() == level) {
            if (_standsMoved) {
                Stand(i)->Put(_weapons[at]->GetTransform());
            }
            continue;
        }
        engine::Task<Weapon*> load = spawner->CreateWeaponWithCancellation(level, token);
        Weapon* weapon = nullptr;
        // A cancelled load may throw. It is caught here so that this case and a weapon arriving
        // after the cancel both leave through the check below.
        try {
            weapon = co_await load;
        } catch (const engine::OperationCanceled&) {
        }
        // The reference is tested first, as the platform may have been destroyed during the wait.
        // A weapon that still arrived is in no list, so it is returned here.
        if (!self || token.IsCancellationRequested()) {
            if (weapon != nullptr) {
                weapon->Return();
            }
            if (self) {
                engine::Log::Info("Weapon upgrade canceled.");
            }
            co_return;
        }
        if (weapon == nullptr) {
            engine::Log::Error("WeaponUpgradePlatform '{}': no weapon of level {}; it holds {} of {}", Name(),
                               level, _weapons.size(), count);
            // Leaves the loop but not the job, so surplus weapons are still trimmed below.
            break;
        }
        if (at < _weapons.size()) {
            Weapon* old = _weapons[at];
            // The slot takes the new weapon before the old one goes back, so the list never points
            // at a returned weapon, and the old one stays on show until its replacement is loaded.
            _weapons[at] = weapon;
            old->Return();
        } else {
            _weapons.push_back(weapon);
        }
        Stand(i)->Put(weapon->GetTransform());
    }
    // Only a job that ran to the end trims: a stopped one leaves the held list as it stands.
    const size_t keep = static_cast<size_t>(std::max(count, 0));
    if (_weapons.size() > keep) {
        // With 5 held and a count of 3, the weapons at 3 and 4 go back and the list is cut to
        // match.
        for (size_t i = keep; i < _weapons.size(); ++i) {
            _weapons[i]->Return();
        }
        _weapons.resize(keep);
    }
    _standsMoved = false;
}

void WeaponUpgradePlatform::TryCancelUpgrade() {
    // A running job holds a copy of the token besides the source's (and the one made here to
    // look): only then is there a job to stop.
    if (_upgradeCts.Token().State().use_count() > 2) {
        _upgradeCts.Cancel();
    }
    _standsMoved = false;
}

void WeaponUpgradePlatform::Interact(IInteractor& interactor) {
    HapticTap();
    if (VfxSpawner != nullptr) {
        VfxSpawner->SpawnOnTarget(_parts.pickUpVfx, interactor.Transform(), engine::Vector3::Zero()).Forget();
    }
    WeaponGate* gate = Controller != nullptr ? Controller->GetWeaponGate(GetTransform().Position()) : nullptr;
    // Stopped before the weapons leave, or the job could swap or add entries in a list that is
    // being handed over.
    TryCancelUpgrade();
    if (gate == nullptr) {
        HandWeaponsOver(interactor, _weapons);
    } else {
        float delay = 0.0f;
        for (Weapon* weapon : _weapons) {
            // The delays grow by 0.1 for each weapon, so three of them set off at 0.1, 0.2 and
            // 0.3, one after another.
            delay += 0.1f;
            gate->AddWeapon(*weapon, delay);
        }
    }
    // The weapons now belong to the gate or the interactor, so the platform forgets them and
    // cannot return them later.
    _weapons.clear();
    _punchTween.Kill();
    Disable(true);
}

void WeaponUpgradePlatform::OnDestroyed() {
    TryCancelUpgrade();
    _punchTween.Kill();
    // The subscribed callback captures this platform, so the subscription is given up along with
    // it.
    _statChanged = {};
}

}  // namespace fendrel
