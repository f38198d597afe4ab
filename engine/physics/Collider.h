#pragma once
// Collider: a primitive collision shape following its object's transform (position, rotation and
// lossy scale). It is part of the physics world exactly while it is enabled and its object is
// active, effective at once: disabling it inside a callback stops further hits and touches in the
// same step. Layers come from the object's layer.
//
// Trigger events: a pair reports OnTriggerEnter/OnTriggerExit(Collider& other) when at least one
// side is a trigger, the layer collision matrix lets the two layers meet, and at least one side has
// an attached (enabled) Rigidbody; trigger-trigger pairs count. Overlaps are found after each fixed
// step's kinematic moves. Every component of each collider's object hears the message (enabled or
// not, as long as the object is active), and so do the components of the attached rigidbody's
// object when that is another object. A collider leaving the world (disabled, deactivated,
// destroyed) ends its overlaps at once: the other side hears OnTriggerExit inside that call, or,
// when it happens inside a trigger callback, later in the same delivery (after the events already
// queued). An enter still waiting in the queue is dropped instead, and one that only one side has
// heard ends with an exit to that side alone.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderBody;
}

enum class ColliderShapeType : uint8_t { Box, Sphere, Capsule };

// A collider's shape in its object's local space, before scale.
struct ColliderShape {
    ColliderShapeType type = ColliderShapeType::Box;
    Vector3 center;
    Vector3 size = Vector3::One();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.f;             // capsule, end to end
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // World-space box around the shape; empty (zero size at the origin) while not in the world.
    engine::Bounds Bounds() const;
    // The nearest enabled Rigidbody on this object or an ancestor, or null.
    Rigidbody* AttachedRigidbody() const;
    // In the physics world: enabled and active in the hierarchy.
    bool InWorld() const;

    virtual ColliderShape Shape() const = 0;

    // Makes the collision body now rather than when the collider first enters the world: for
    // instances made ahead of play (a pool's), whose first activation then allocates nothing.
    void PrepareBody();

protected:
    Collider() = default;
    // Subclasses call this after changing a shape parameter.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;         // set while in the world
    detail::ColliderBody* _body = nullptr;  // made on first entry, kept for re-entry
};

}  // namespace engine
