#pragma once
// An axis-aligned box given by its centre and half-size, in whatever space its owner says (what
// renderers cull with).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BoundingBox {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr BoundingBox() = default;
    constexpr BoundingBox(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    constexpr bool Contains(Vector3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
    }
    // The box around this one after an affine transform.
    BoundingBox Transformed(const Matrix4x4& m) const {
        BoundingBox b;
        b.center = m.MultiplyPoint3x4(center);
        for (int row = 0; row < 3; ++row) {
            const float e = Mathf::Abs(m(row, 0)) * extents.x + Mathf::Abs(m(row, 1)) * extents.y +
                            Mathf::Abs(m(row, 2)) * extents.z;
            (row == 0 ? b.extents.x : row == 1 ? b.extents.y : b.extents.z) = e;
        }
        return b;
    }
};

}  // namespace engine
