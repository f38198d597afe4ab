#pragma once
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"

namespace engine {
class SplineComputer;
}  // namespace engine

namespace fendrel {

class Projectile;
class ProjectileSettings;

// Makes projectiles from the scene-wide pool, placed and looking along a direction.
class IProjectileSpawner {
public:
    virtual ~IProjectileSpawner() = default;
    // The level's spline that missiles follow; null when the level has none.
    virtual engine::SplineComputer* CurrentSplineComputer() const = 0;
    // Null when the template cannot be loaded or the spawner is gone or inactive.
    virtual engine::Task<Projectile*> Spawn(const ProjectileSettings& projectileSettings,
                                            engine::Vector3 position, engine::Vector3 direction) = 0;
    // Loads the settings' template ahead of its first spawn, so that spawn takes it as it is. A
    // template that cannot be loaded is logged; its spawns meet the fault again.
    virtual engine::Task<> Load(const ProjectileSettings& projectileSettings) = 0;
};

}  // namespace fendrel
