/*
 * Checks and stores a box's local centre and size, and describes them as a ColliderShape. Each
 * accepted change ends in ShapeChanged, so a collider already in a world is reshaped at once; a
 * refused one leaves everything as it was.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("BoxCollider on '{}': center {} must be finite; kept {}", Name(), center.ToString(),
                   _center.ToString());
        return;
    }
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) {
        Log::Error("BoxCollider on '{}': size {} must be finite; kept {}", Name(), size.ToString(),
                   _size.ToString());
        return;
    }
    // A size of (-2, 1, 3) is stored as (2, 1, 3).
    _size = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z));
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.type = ColliderShapeType::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

}  // namespace engine
