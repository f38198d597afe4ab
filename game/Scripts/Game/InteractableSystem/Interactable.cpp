/*
 * Gives level objects their wiring, their removal from play and the feedback they share.
 * Initialize stores the service pointers, turns the collider on and then calls OnInitialized,
 * where a derived object does its own setup. Derived objects leave play through Disable, which
 * deactivates them at once or after a tween. Service pointers may be null, so the helpers here
 * that use one test it first.
 */
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"

#include <algorithm>

namespace fendrel {

void Interactable::Initialize(InteractableController& controller, IStatInitializer* statInitializer,
                              IWeaponSpawner* weaponSpawner, IDamageTextSpawner* damageTextSpawner,
                              IVfxSpawner* vfxSpawner, IEnvironmentSpawner* environmentSpawner,
                              IProjectileSpawner* projectileSpawner, IHapticsService* hapticsService) {
    Controller = &controller;
    StatInitializer = statInitializer;
    WeaponSpawner = weaponSpawner;
    DamageTextSpawner = damageTextSpawner;
    VfxSpawner = vfxSpawner;
    EnvironmentSpawner = environmentSpawner;
    ProjectileSpawner = projectileSpawner;
    HapticsService = hapticsService;
    EnableCollider(true);
    // Runs last, so the hook can already read the services stored above.
    OnInitialized();
}

void Interactable::EnableCollider(bool value) {
    if (_collider != nullptr) {
        _collider->SetEnabled(value);
    }
}

void Interactable::Disable(bool animated) {
    if (!animated) {
        GetGameObject().SetActive(false);
        return;
    }
    EnableCollider(false);
    // A repeated animated call drops the running shrink and starts a new one, so only one tween
    // drives the removal.
    _removeTween.Kill();
    _removeTween = engine::DOScale(GetTransform(), engine::Vector3::Zero(), kRemoveDuration)
                       .SetEase(engine::Ease::InBack)
                       .OnComplete([this] { GetGameObject().SetActive(false); });
}

void Interactable::OnDestroy() {
    // The tween's completion captures this, so it must not outlive the component.
    _removeTween.Kill();
    OnDestroyed();
}

void Interactable::AddEffectReference(std::vector<engine::AssetReference>& references,
                                      const engine::AssetReference& reference) {
    if (reference.RuntimeKeyIsValid() &&
        std::find(references.begin(), references.end(), reference) == references.end()) {
        references.push_back(reference);
    }
}

void Interactable::HapticTap() {
    if (HapticsService != nullptr) {
        HapticsService->Haptic(HapticTypes::LightImpact);
    }
}

void Interactable::ShowDamage(const DamageEvent& damageEvent) {
    if (DamageTextSpawner != nullptr) {
        DamageTextSpawner->Request(damageEvent.Value, damageEvent.Position);
    }
}

void Interactable::PunchScale(engine::Tween& punch, engine::Transform& target, float amount) {
    punch.Kill();
    // A punch cut off midway leaves an odd scale; starting from one keeps quick hits from adding
    // up.
    target.SetLocalScale(engine::Vector3::One());
    engine::Transform* t = &target;
    punch = engine::DOPunchScale(target, engine::Vector3::One() * amount, 0.4f, 10, 1.0f).OnComplete([t] {
        t->SetLocalScale(engine::Vector3::One());
    });
}

void Interactable::HandWeaponsOver(IInteractor& interactor, std::vector<Weapon*>& weapons) {
    IWeaponController& controller = interactor.WeaponController();
    // Both totals are taken before the hand-over and the clear. With 3 weapons carried, 1 still
    // flying in and 2 handed over, the stat becomes 6.
    const size_t had =
        controller.CurrentWeapons().size() + static_cast<size_t>(controller.PendingInstallCount());
    const size_t added = weapons.size();
    controller.InstallWeapons(weapons, true);
    weapons.clear();
    if (StatInitializer != nullptr) {
        StatInitializer->SetStatValue(StatId::Count, static_cast<float>(had + added), 0.0f);
    }
}

}  // namespace fendrel
