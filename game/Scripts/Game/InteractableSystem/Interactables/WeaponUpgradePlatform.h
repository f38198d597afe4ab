#pragma once
// A level object carrying a formation of weapons on stands. Shooting it raises the level of the
// weapons it builds; its number of weapons follows the weapon capacity; flying past it sends its
// weapons on to the next weapon gate, or to the aircraft when no gate is left.
#include "engine/assets/AssetReference.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <vector>

namespace fendrel {

class DefinedFormation;
class Progression;
class Weapon;
class WeaponPlatform;
class WeaponUpgradeProgressDisplay;

class WeaponUpgradePlatform final : public Interactable {
public:
    struct Parts {
        engine::Transform* view = nullptr;
        engine::Transform* center = nullptr;
        std::vector<WeaponPlatform*> platforms;
        const DefinedFormation* formation = nullptr;
        const Progression* upgradeProgression = nullptr;
        WeaponUpgradeProgressDisplay* upgradeProgressDisplay = nullptr;
        engine::AssetReference upgradeVfx;
        engine::AssetReference pickUpVfx;
    };

    // The view's rotation at this point is the rest the punch returns to.
    void SetParts(Parts parts);
    void SetMultiplier(float multiplier) { _multiplier = multiplier; }

    void TakeDamage(const DamageEvent& damageEvent) override;
    void CollectEffectReferences(std::vector<engine::AssetReference>& references) const override;
    void Interact(IInteractor& interactor) override;
    // The formation's points for min(count, stands); the origin alone when it has none.
    std::vector<engine::Vector3> GetPositions(int count) const;
    void TryCancelUpgrade();

    const std::vector<Weapon*>& Weapons() const { return _weapons; }
    int WeaponLevel() const { return _weaponLevel; }
    int BaseWeaponLevel() const { return _baseWeaponLevel; }
    int WeaponsCount() const { return _weaponsCount; }
    float WeaponProgress() const { return _weaponProgress; }

protected:
    void OnInitialized() override;
    void OnDestroyed() override;

private:
    void StatChanged(StatId id);
    // Shows `stands` stands at the formation's points for `count` weapons.
    void Layout(int count, int stands);
    // The single job that brings the held weapons to `_weaponsCount` of `_weaponLevel`: it keeps
    // the ones of that level, replaces the others (the new one made before the old one goes back)
    // and returns those beyond the count. Filling, re-layout and rebuild all start it, each
    // cancelling the one before, so no two jobs ever change the held list across a load.
    void StartReconcile();
    engine::Task<> Reconcile(engine::CancellationToken token);
    WeaponPlatform* Stand(int index) const;
    // The formation's points for GetPositions, without a copy.
    const std::vector<engine::Vector3>& Positions(int count) const;

    Parts _parts;
    engine::Quaternion _restRotation = engine::Quaternion::Identity();
    float _multiplier = 1.0f;
    int _weaponLevel = 1;
    int _baseWeaponLevel = 1;
    int _weaponsCount = 1;
    int _shownStands = 0;
    float _weaponProgress = 0.0f;
    float _power = 0.0f;
    std::vector<Weapon*> _weapons;
    engine::Vector3 _offset{0, 1, 0};
    float _punchStrength = 10.0f;
    engine::Tween _punchTween;
    engine::CancellationTokenSource _upgradeCts;
    // Set by a re-layout: the stands moved and stopped spinning, so kept weapons are put again.
    bool _standsMoved = false;
    engine::Subscription _statChanged;
};

}  // namespace fendrel
