/*
 * Passes one set of level services to each listed object and finds the closest weapon gate. The
 * long Initialize stores the pointers and then runs the short one, which reads them from the
 * fields; calling the short one alone hands out whatever was stored last, null before the first
 * call. Null list entries are skipped in both loops.
 */
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"

#include <limits>

namespace fendrel {

void InteractableController::Initialize(IStatInitializer* statInitializer,
                                        IDamageTextSpawner* damageTextSpawner, IWeaponSpawner* weaponSpawner,
                                        IVfxSpawner* vfxSpawner, IEnvironmentSpawner* environmentSpawner,
                                        IProjectileSpawner* projectileSpawner,
                                        IHapticsService* hapticsService) {
    _statInitializer = statInitializer;
    _damageTextSpawner = damageTextSpawner;
    _weaponSpawner = weaponSpawner;
    _vfxSpawner = vfxSpawner;
    _environmentSpawner = environmentSpawner;
    _projectileSpawner = projectileSpawner;
    _hapticsService = hapticsService;
    Initialize();
}

void InteractableController::Initialize() {
    for (Interactable* interactable : _interactables) {
        if (interactable != nullptr) {
            interactable->Initialize(*this, _statInitializer, _weaponSpawner, _damageTextSpawner, _vfxSpawner,
                                     _environmentSpawner, _projectileSpawner, _hapticsService);
        }
    }
}

// Scans the whole list, passing over inactive objects and those of other types. Gates at distances
// 8, 5 and 5 give the second one, since a later gate must be strictly nearer. Returns null when no
// active gate is listed.
WeaponGate* InteractableController::GetWeaponGate(engine::Vector3 position) const {
    WeaponGate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Interactable* interactable : _interactables) {
        if (interactable == nullptr || !interactable->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        auto* gate = dynamic_cast<WeaponGate*>(interactable);
        if (gate == nullptr) {
            continue;
        }
        const float d = engine::Vector3::Distance(position, gate->GetTransform().Position());
        if (bestDistance > d) {
            bestDistance = d;
            best = gate;
        }
    }
    return best;
}

}  // namespace fendrel
