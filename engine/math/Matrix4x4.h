#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) so it uploads to GL as it stands. Points
// are columns: M * p. Game-space transforms are left-handed (x right, y up, z forward).

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr void SetColumn(int c, Vector4 v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translation * Rotation * Scale: scales, then rotates, then translates a point.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position) {
        return TRS(position, Quaternion::Identity(), Vector3::One());
    }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }

    // Projection for a camera looking down +z of its own left-handed space (x right, y up).
    // Produces OpenGL clip space directly: x and y in [-w, w], depth z = -w on the near plane
    // and +w on the far plane, w = view-space z. GL's normalised device space is left-handed
    // too, so no axis flip is needed.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Matching orthographic projection (same depth convention).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    constexpr Vector4 operator*(Vector4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }

    // General inverse; a singular matrix gives all zeros.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 t;
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                t.m[r * 4 + c] = m[c * 4 + r];
            }
        }
        return t;
    }
    const float* Data() const { return m; }

    std::string ToString() const;
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) {
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            }
            r.m[c * 4 + row] = s;
        }
    }
    return r;
}

constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
