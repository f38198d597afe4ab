/*
 * Offers one-axis edits that chain: plain names replace a coordinate, Add names shift it, and
 * World or Local tells whether the position is taken in the scene or relative to the parent.
 */
#pragma once
// Setters of one coordinate of a transform's position or scale; each returns the transform.
namespace engine {
// A forward declaration is enough here, as the methods only pass references.
class Transform;
}

namespace fendrel {

class TransformExtensions {
public:
    static engine::Transform& WorldX(engine::Transform& transform, float x);
    static engine::Transform& WorldY(engine::Transform& transform, float y);
    static engine::Transform& AddWorldX(engine::Transform& transform, float x);
    static engine::Transform& AddWorldY(engine::Transform& transform, float y);
    static engine::Transform& LocalX(engine::Transform& transform, float x);
    static engine::Transform& LocalY(engine::Transform& transform, float y);
    static engine::Transform& AddLocalX(engine::Transform& transform, float x);
    static engine::Transform& AddLocalY(engine::Transform& transform, float y);
    static engine::Transform& LocalScaleX(engine::Transform& transform, float x);
};

}  // namespace fendrel
