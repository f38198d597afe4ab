/*
 * Declares the component that EnvironmentSpawner looks up on the root of a level it has built. The
 * template supplies the two parts and injection supplies the services; Start is where they meet.
 * The spawner also reaches the level's interactables through this component, to load their effects
 * ahead.
 */
#pragma once
// The root of every level template. When the level starts it rebuilds the stats, then hands the
// level's services to its level objects (in their order) and to its finish wall.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

// Start is the only step that acts; SetParts and Construct just fill the fields it reads, so both
// must come before it.
class Environment final : public engine::Component {
public:
    void Construct(IPool& pool, IInventory& inventory, IVfxSpawner& vfxSpawner, ISfxPlayer* sfxPlayer,
                   engine::SignalBus& signalBus, IHapticsService& hapticsService,
                   IStatInitializer& statInitializer, IDamageTextSpawner* damageTextSpawner,
                   IWeaponSpawner& weaponSpawner, IEnvironmentSpawner& environmentSpawner,
                   IProjectileSpawner& projectileSpawner, ISaveLoadService& saveLoadService);

    // Template data.
    void SetParts(InteractableController* interactableController,
                  FinishBlockController* finishBlockController) {
        _interactableController = interactableController;
        _finishBlockController = finishBlockController;
    }
    // Null when the template set no controller, so callers have to test the result, as
    // EnvironmentSpawner does before loading effects.
    InteractableController* GetInteractableController() const { return _interactableController.Get(); }
    FinishBlockController* GetFinishBlockController() const { return _finishBlockController.Get(); }

private:
    void Start() override;

    // Held as Refs and resolved with Get at each use, so that a part which is unset or already
    // gone reads as null.
    engine::Ref<InteractableController> _interactableController;
    engine::Ref<FinishBlockController> _finishBlockController;

    // The services are borrowed, not owned: nothing here deletes them, and they are null until
    // Construct has run.
    IPool* _pool = nullptr;
    IInventory* _inventory = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IHapticsService* _hapticsService = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IDamageTextSpawner* _damageTextSpawner = nullptr;
    IWeaponSpawner* _weaponSpawner = nullptr;
    IEnvironmentSpawner* _environmentSpawner = nullptr;
    IProjectileSpawner* _projectileSpawner = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
