/*
 * Validates and stores a sphere's local centre and radius; a rejected value leaves the old one in
 * place, an accepted one is followed by ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("SphereCollider on '{}': center {} must be finite; kept {}", Name(), center.ToString(),
                   _center.ToString());
        return;
    }
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // The negated test also catches NaN, for which >= is false; positive infinity is left to
    // isfinite.
    if (!(radius >= 0.f) || !std::isfinite(radius)) {
        Log::Error("SphereCollider on '{}': radius {} must be zero or more; kept {}", Name(), radius,
                   _radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

// Gives the size before scaling: radius 0.5 under scale (1, 2, 1) is built as 1.
ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.type = ColliderShapeType::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

}  // namespace engine
