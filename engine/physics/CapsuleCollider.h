#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (0 x, 1 y, 2 z): height is end to end, caps included; a height
// below twice the radius gives a sphere. The radius scales by the larger of the two other axes'
// scale, the height by the axis' own.
class CapsuleCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

}  // namespace engine
