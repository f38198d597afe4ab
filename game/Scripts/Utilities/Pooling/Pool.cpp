/*
 * Creates the container object of a pool and keeps only a Ref to it; the stack of idle instances
 * starts empty.
 */
#include "game/Scripts/Utilities/Pooling/Pool.h"

#include "engine/core/GameObject.h"

namespace fendrel {

Pool::Pool(engine::Transform* parent, std::string name) {
    engine::GameObject& container = engine::GameObject::Create(std::move(name));
    container.GetTransform().SetParent(parent, true);
    Transform = &container.GetTransform();
}

}  // namespace fendrel
