/*
 * Checks and stores a capsule's local measurements, and describes them as a ColliderShape. Each
 * setter either logs and keeps the old value, or stores the new one and calls ShapeChanged, in
 * that order, so that a reshape sees the new value.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("CapsuleCollider on '{}': center {} must be finite; kept {}", Name(), center.ToString(),
                   _center.ToString());
        return;
    }
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    // The negated comparison also catches NaN, for which radius < 0 would be false; isfinite then
    // rules out infinity.
    if (!(radius >= 0.f) || !std::isfinite(radius)) {
        Log::Error("CapsuleCollider on '{}': radius {} must be zero or more; kept {}", Name(), radius,
                   _radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Height is not compared with the radius, so the two can be set in either order.
    if (!(height >= 0.f) || !std::isfinite(height)) {
        Log::Error("CapsuleCollider on '{}': height {} must be zero or more; kept {}", Name(), height,
                   _height);
        return;
    }
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} must be 0 (x), 1 (y) or 2 (z); kept {}", Name(),
                   axis, _direction);
        return;
    }
    _direction = axis;
    ShapeChanged();
}

// Returns a copy of the current values, so later setter calls do not alter a shape already handed
// out.
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.type = ColliderShapeType::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

}  // namespace engine
