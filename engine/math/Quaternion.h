#pragma once
// Rotation as a unit quaternion in the game's left-handed space. Euler angles are in degrees and
// apply z, then x, then y (roll, pitch, yaw); a positive angle about Up turns Forward toward
// Right. a * b rotates by b first, then by a. Equality is exact.

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Angles that Euler() maps back to this rotation, each in [0, 360). At gimbal lock (pitch
    // +-90) roll is reported as 0 and the yaw carries the combined turn.
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Rotation whose Forward is `forward` and whose Up is as close to `up` as possible. A zero
    // forward gives Identity; a forward parallel to up gives the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations; 0 when they are (almost) the same.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component-wise blend along the shorter arc; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta, landing exactly on to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    Quaternion Normalized() const;
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
    // Angle in degrees (0..360) and unit axis; Identity gives 0 about Right.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    std::string ToString() const;
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace engine
