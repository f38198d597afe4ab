#pragma once
// Result of a ray or sphere cast. A default hit (collider null, distance 0) means "no hit", which
// is what batched casts leave in the slots they did not fill.
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers()
// (true unless changed).
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;       // on the surface hit; a sweep that starts inside the collider reports its origin
    Vector3 normal;      // surface normal at the point; minus the sweep direction for a start overlap
    float distance = 0;  // along the cast direction (the sphere centre's travel for sweeps)
    // Raw pointers, valid for the frame of the query: hold a Ref<> to keep one longer.
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the rigidbody's transform when there is one, else the collider's
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, as of the last fixed step
};

}  // namespace engine
