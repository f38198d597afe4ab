#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; the radius scales by the largest component of the lossy scale.
class SphereCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
