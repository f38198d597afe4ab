/*
 * Takes the level's services by injection and passes them on when the level starts. Construct only
 * stores pointers, so it has to run before Start. Start then works in a fixed order: stats,
 * interactable controller, finish block.
 */
#include "game/Scripts/Game/Environment/Environment.h"

#include "engine/core/Log.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"

namespace fendrel {

// The sound player and the damage text spawner come as pointers and may be null; the rest are
// references and must outlive this component's use of them.
void Environment::Construct(IPool& pool, IInventory& inventory, IVfxSpawner& vfxSpawner,
                            ISfxPlayer* sfxPlayer, engine::SignalBus& signalBus,
                            IHapticsService& hapticsService, IStatInitializer& statInitializer,
                            IDamageTextSpawner* damageTextSpawner, IWeaponSpawner& weaponSpawner,
                            IEnvironmentSpawner& environmentSpawner, IProjectileSpawner& projectileSpawner,
                            ISaveLoadService& saveLoadService) {
    _pool = &pool;
    _inventory = &inventory;
    _vfxSpawner = &vfxSpawner;
    _sfxPlayer = sfxPlayer;
    _signalBus = &signalBus;
    _hapticsService = &hapticsService;
    _statInitializer = &statInitializer;
    _damageTextSpawner = damageTextSpawner;
    _weaponSpawner = &weaponSpawner;
    _environmentSpawner = &environmentSpawner;
    _projectileSpawner = &projectileSpawner;
    _saveLoadService = &saveLoadService;
}

void Environment::Start() {
    // Construct sets the services together, so this one pointer shows whether it has run.
    if (_statInitializer == nullptr) {
        engine::Log::Error("Error. Environment starts before its services were injected");
        return;
    }
    // The level objects read the stats as they set themselves up.
    _statInitializer->Initialize();
    // A template may lack either part; its step is then skipped and the other still runs.
    if (InteractableController* controller = _interactableController.Get()) {
        controller->Initialize(_statInitializer, _damageTextSpawner, _weaponSpawner, _vfxSpawner,
                               _environmentSpawner, _projectileSpawner, _hapticsService);
    }
    if (FinishBlockController* finish = _finishBlockController.Get()) {
        finish->Initialize(_environmentSpawner, _saveLoadService);
    }
}

}  // namespace fendrel
