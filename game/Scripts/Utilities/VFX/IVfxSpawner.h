#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace fendrel {

class VfxBase;

// Pooled, playing visual effects made from templates loaded by reference. Each form yields the
// effect, or null when the pool gave nothing. The reference is read as the spawn starts: a caller
// need not keep it alive while the spawn waits for its template.
class IVfxSpawner {
public:
    virtual ~IVfxSpawner() = default;

    // Identity rotation; the instance's scale is left as it is.
    virtual engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference,
                                         engine::Vector3 position) = 0;
    // Facing `vector` (a zero vector faces up), scaled uniformly by `scale`.
    virtual engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference,
                                         engine::Vector3 position, engine::Vector3 vector,
                                         float scale = 1.0f) = 0;
    // That rotation; the instance's scale is left as it is.
    virtual engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference,
                                         engine::Vector3 position, engine::Quaternion rotation) = 0;
    // At the target's position with scale 1, following it at the local `offset`.
    virtual engine::Task<VfxBase*> SpawnOnTarget(const engine::AssetReference& assetReference,
                                                 engine::Transform& target, engine::Vector3 offset) = 0;

    // Loads the template ahead of its first spawn, so that spawn finds it ready; it stays loaded
    // until Unload. A spawner that loads nothing ahead ends at once.
    virtual engine::Task<> Load(engine::AssetReference /*assetReference*/) { co_return; }
    // Releases a template loaded here; one it does not hold is left alone.
    virtual void Unload(const engine::AssetReference& /*assetReference*/) {}
};

}  // namespace fendrel
