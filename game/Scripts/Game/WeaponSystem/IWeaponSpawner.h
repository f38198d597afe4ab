#pragma once
// Makes the weapons of a level from their settings. The interface is final; the weapons issue
// brings the spawner that fills it and the `Weapon` and `WeaponSettings` it names.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {
class Transform;
}  // namespace engine

namespace fendrel {

class Weapon;
class WeaponSettings;

class IWeaponSpawner {
public:
    virtual ~IWeaponSpawner() = default;
    // Null when no weapon of that level can be made.
    virtual engine::Task<Weapon*> CreateWeapon(int level) = 0;
    virtual const WeaponSettings* GetWeaponSettings(int level) const = 0;
    virtual engine::Task<Weapon*> CreateWeaponWithCancellation(
        int level, engine::CancellationToken cancellationToken) = 0;
    virtual void ParentChild(engine::Transform& child) = 0;
};

}  // namespace fendrel
