/*
 * Compares the layer of the collider's game object with an index or a mask; the overload by name
 * looks up the index and passes it on.
 */
#include "game/Scripts/Extensions/CollisionExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace fendrel {

bool CollisionExtensions::IsOfLayer(const engine::Collider& collider, std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative index stands for an unknown name and ends the test here.
    return layer >= 0 && IsOfLayer(collider, layer);
}

bool CollisionExtensions::IsOfLayer(const engine::Collider& collider, int layer) {
    return collider.GetGameObject().Layer() == layer;
}

bool CollisionExtensions::Matches(const engine::Collider& collider, int layerMask) {
    return engine::LayerMask::Contains(layerMask, collider.GetGameObject().Layer());
}

}  // namespace fendrel
