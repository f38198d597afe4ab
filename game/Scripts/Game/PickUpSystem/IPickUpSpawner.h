#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class PickUp;

// Makes pick-ups from templates loaded by reference.
class IPickUpSpawner {
public:
    virtual ~IPickUpSpawner() = default;
    // The pick-up, set up and active at `position`; null when the pool gives none. A template that
    // fails to load fails the task. The reference is read before the first wait only, so a caller
    // may pass one it keeps.
    virtual engine::Task<PickUp*> Spawn(const engine::AssetReference& assetReference,
                                        engine::Vector3 position) = 0;
};

}  // namespace fendrel
