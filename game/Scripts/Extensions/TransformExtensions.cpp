/*
 * Reads a position or scale, replaces one coordinate in a local copy and writes the whole vector
 * back, since changing the copy alone would not move the transform. The adders compute the new
 * coordinate and leave the writing to the matching setter.
 */
#include "game/Scripts/Extensions/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace fendrel {

// Under a rotated parent, a change of world x alone can alter several local coordinates.
engine::Transform& TransformExtensions::WorldX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.Position();
    p.x = x;
    transform.SetPosition(p);
    return transform;
}
engine::Transform& TransformExtensions::WorldY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.Position();
    p.y = y;
    transform.SetPosition(p);
    return transform;
}
engine::Transform& TransformExtensions::AddWorldX(engine::Transform& transform, float x) {
    // With world x at 3, adding 2 calls WorldX with 5; y and z keep their values.
    return WorldX(transform, transform.Position().x + x);
}
engine::Transform& TransformExtensions::AddWorldY(engine::Transform& transform, float y) {
    return WorldY(transform, transform.Position().y + y);
}
engine::Transform& TransformExtensions::LocalX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
    return transform;
}
engine::Transform& TransformExtensions::LocalY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
    return transform;
}
// The offset runs along the parent's axis, not the world's.
engine::Transform& TransformExtensions::AddLocalX(engine::Transform& transform, float x) {
    return LocalX(transform, transform.LocalPosition().x + x);
}
engine::Transform& TransformExtensions::AddLocalY(engine::Transform& transform, float y) {
    return LocalY(transform, transform.LocalPosition().y + y);
}
// Replaces the x scale rather than multiplying it.
engine::Transform& TransformExtensions::LocalScaleX(engine::Transform& transform, float x) {
    engine::Vector3 s = transform.LocalScale();
    s.x = x;
    transform.SetLocalScale(s);
    return transform;
}

}  // namespace fendrel
