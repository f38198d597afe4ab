#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around the centre, in local space.
class BoxCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    // Negative components are taken as their magnitude.
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

}  // namespace engine
