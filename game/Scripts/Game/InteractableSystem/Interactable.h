#pragma once
// The base of every level object: it receives the level's services from the level's controller,
// reacts to hits and touches while active, and leaves play at once or with a short shrink.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace fendrel {

class InteractableController;
class IStatInitializer;
class IWeaponSpawner;
class IDamageTextSpawner;
class IVfxSpawner;
class IEnvironmentSpawner;
class IProjectileSpawner;
class IHapticsService;
class IInteractor;
class Weapon;

class Interactable : public engine::Component, public IInteractable {
public:
    static constexpr float kRemoveDuration = 0.35f;

    void TakeDamage(const DamageEvent&) override {}
    void Interact(IInteractor&) override {}

    void Initialize(InteractableController& controller, IStatInitializer* statInitializer,
                    IWeaponSpawner* weaponSpawner, IDamageTextSpawner* damageTextSpawner,
                    IVfxSpawner* vfxSpawner, IEnvironmentSpawner* environmentSpawner,
                    IProjectileSpawner* projectileSpawner, IHapticsService* hapticsService);
    // Without a collider, nothing.
    void EnableCollider(bool value);
    // Animated: the collider goes off at once and the object shrinks away before it is deactivated.
    void Disable(bool animated);

    // Adds the effect templates this object may spawn in play, so the level can load them ahead.
    virtual void CollectEffectReferences(std::vector<engine::AssetReference>& /*references*/) const {}

    void SetCollider(engine::Collider* collider) { _collider = collider; }
    engine::Collider* GetCollider() const { return _collider; }

    IStatInitializer* StatInitializer = nullptr;
    IWeaponSpawner* WeaponSpawner = nullptr;
    IDamageTextSpawner* DamageTextSpawner = nullptr;
    IVfxSpawner* VfxSpawner = nullptr;
    IEnvironmentSpawner* EnvironmentSpawner = nullptr;
    IProjectileSpawner* ProjectileSpawner = nullptr;
    InteractableController* Controller = nullptr;
    IHapticsService* HapticsService = nullptr;

protected:
    virtual void OnInitialized() {}
    virtual void OnDestroyed() {}
    void OnDestroy() override;

    // The feedback every level object shares.
    void HapticTap();
    // Adds a set reference that the list does not hold yet.
    static void AddEffectReference(std::vector<engine::AssetReference>& references,
                                   const engine::AssetReference& reference);
    void ShowDamage(const DamageEvent& damageEvent);
    // Kills the previous punch of `target`'s scale, resets it to one and punches it again.
    static void PunchScale(engine::Tween& punch, engine::Transform& target, float amount);
    // Flies `weapons` to the aircraft and empties the list; the weapon count becomes what the
    // aircraft carries, the weapons still flying in from an earlier hand-over included.
    void HandWeaponsOver(IInteractor& interactor, std::vector<Weapon*>& weapons);

private:
    engine::Collider* _collider = nullptr;
    engine::Tween _removeTween;
};

}  // namespace fendrel
