#pragma once
// Lists the level objects of one level and hands them the level's services when the level starts.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace fendrel {

class Interactable;
class WeaponGate;
class IStatInitializer;
class IWeaponSpawner;
class IDamageTextSpawner;
class IVfxSpawner;
class IEnvironmentSpawner;
class IProjectileSpawner;
class IHapticsService;

class InteractableController final : public engine::Component {
public:
    void SetInteractables(std::vector<Interactable*> interactables) {
        _interactables = std::move(interactables);
    }
    const std::vector<Interactable*>& Interactables() const { return _interactables; }

    void Initialize(IStatInitializer* statInitializer, IDamageTextSpawner* damageTextSpawner,
                    IWeaponSpawner* weaponSpawner, IVfxSpawner* vfxSpawner,
                    IEnvironmentSpawner* environmentSpawner, IProjectileSpawner* projectileSpawner,
                    IHapticsService* hapticsService);
    // In list order: each object is fully set up before the next one starts.
    void Initialize();

    // The nearest weapon gate still active (one shrinking away counts); ties keep the earlier one.
    WeaponGate* GetWeaponGate(engine::Vector3 position) const;

private:
    std::vector<Interactable*> _interactables;
    IStatInitializer* _statInitializer = nullptr;
    IDamageTextSpawner* _damageTextSpawner = nullptr;
    IWeaponSpawner* _weaponSpawner = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    IEnvironmentSpawner* _environmentSpawner = nullptr;
    IProjectileSpawner* _projectileSpawner = nullptr;
    IHapticsService* _hapticsService = nullptr;
};

}  // namespace fendrel
