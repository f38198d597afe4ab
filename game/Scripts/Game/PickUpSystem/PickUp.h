#pragma once
// A pooled object that waits in the world facing the camera until the player's aircraft flies into
// its trigger: then it taps the haptics, plays its effect, is collected (what that means is the
// subclass's), tells its listeners, and goes back to the pool at once, inside the trigger's
// callback. Listeners are dropped at every set-up and after the collection, so a reused instance
// never calls the listeners of its earlier use.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Constants/TeamNames.h"
#include "game/Scripts/Game/EntitySystem/ObjectEntity.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace fendrel {

class IFollowingCamera;
class IHapticsService;
class IHealth;
class IInventory;
class IPickUpSpawner;
class IPool;
class ISfxPlayer;
class IVfxSpawner;
class Player;
class Projectile;
class SfxSettings;

class PickUp : public engine::Component, public IPoolable {
public:
    void Initialize(IPickUpSpawner* pickUpSpawner, IInventory* inventory, IVfxSpawner* vfxSpawner,
                    ISfxPlayer* sfxPlayer, IPool* pool, IFollowingCamera* followingCamera,
                    engine::SignalBus* signalBus, IHapticsService* hapticsService);

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    // Glides to `target` in 0.5 s, easing out with a flash.
    void MoveToPosition(engine::Vector3 target);

    engine::Event<PickUp&> OnCollected;

    // Scene data.
    void SetVfxReference(engine::AssetReference vfxReference) { _vfxReference = std::move(vfxReference); }
    const engine::AssetReference& VfxReference() const { return _vfxReference; }
    void SetPickUpSfx(const SfxSettings* pickUpSfx) { _pickUpSfx = pickUpSfx; }
    // Held for the collection's sound; nothing plays it.
    const SfxSettings* PickUpSfx() const { return _pickUpSfx; }

    bool IsCollected() const { return _isCollected; }

    // As a target, which nothing reads: a harmless member of its own team that cannot be hit.
    const std::string& EntityId() const { return _entityId; }
    bool IsOwner() const { return _isOwner; }
    int Team() const { return TeamNames::PickUpTeam; }
    bool IsHostile(int /*team*/) const { return false; }
    engine::Transform& Transform() const { return GetTransform(); }
    IHealth* Health() const { return nullptr; }
    engine::Vector3 Position() const;
    engine::Vector3 Velocity() const { return engine::Vector3::Zero(); }
    const std::vector<Projectile*>& IncomingProjectiles() const { return _incomingProjectiles; }
    Projectile* GetIncomingProjectile() const { return nullptr; }
    void NotifyAttack(Projectile* /*projectile*/, float /*value*/) {}
    float ProjectileSpeed() const { return _projectileSpeed; }
    float AttackRange() const { return _attackRange; }
    bool IsInvisble() const { return _isCollected; }
    void TakeDamage(const ObjectEntity& /*source*/, float /*value*/) {}

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // What the collection does beyond the event.
    virtual void Collected(Player& player) = 0;
    virtual void PostInitialize() {}

    IInventory* Inventory() const { return _inventory; }
    engine::SignalBus* SignalBus() const { return _signalBus; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::AssetReference _vfxReference;
    const SfxSettings* _pickUpSfx = nullptr;
    bool _isCollected = false;
    engine::Ref<engine::Component> _originalPrefab;

    IPickUpSpawner* _pickUpSpawner = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    IPool* _pool = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    IHapticsService* _hapticsService = nullptr;
    IInventory* _inventory = nullptr;
    engine::SignalBus* _signalBus = nullptr;

    engine::Tween _moveTween;
    engine::Tween _scaleTween;

    std::string _entityId;
    bool _isOwner = false;
    std::vector<Projectile*> _incomingProjectiles;
    float _projectileSpeed = 0.0f;
    float _attackRange = 0.0f;
};

}  // namespace fendrel
