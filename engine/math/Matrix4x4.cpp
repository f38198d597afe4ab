/*
 * Builds transform and projection matrices, applies them to points and inverts them. The builders
 * start from an all-zero matrix and write only the entries that differ from zero.
 */
#include "engine/math/Matrix4x4.h"

#include <glm/glm.hpp>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // q must be of unit length: the 1 - (yy + zz) form is a pure rotation only then.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    // Columns are the rotated, scaled basis vectors.
    r.m[0] = (1.0f - (yy + zz)) * s.x;
    r.m[1] = (xy + wz) * s.x;
    r.m[2] = (xz - wy) * s.x;
    r.m[4] = (xy - wz) * s.y;
    r.m[5] = (1.0f - (xx + zz)) * s.y;
    r.m[6] = (yz + wx) * s.y;
    r.m[8] = (xz + wy) * s.z;
    r.m[9] = (yz - wx) * s.z;
    r.m[10] = (1.0f - (xx + yy)) * s.z;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / Mathf::Tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 this row is 2z - 3: z = 1 gives -1 with w = 1, and z = 3 gives 3 with
    // w = 3, so depth divides to -1 and 1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // Scale and offset together map left..right to -1..1: for 0..800, x = 200 gives 0.5 - 1 =
    // -0.5.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4{p, 1.0f};
    // Needs a point whose w is not 0.
    const float inv = 1.0f / v.w;
    return {v.x * inv, v.y * inv, v.z * inv};
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            g[c][r] = m[c * 4 + r];
        }
    }
    // Only a determinant of exactly 0 counts as singular; a tiny one is still inverted, with large
    // entries.
    if (glm::determinant(g) == 0.0f) {
        return Zero();
    }
    const glm::mat4 inv = glm::inverse(g);
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out.m[c * 4 + r] = inv[c][r];
        }
    }
    return out;
}

}  // namespace engine
