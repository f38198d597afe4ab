#pragma once
// 3D vector in the game's space: left-handed, x right, y up, z forward. Equality is exact.

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    // Explicit conversions to and from the plane z = 0.
    static constexpr Vector3 FromVector2(Vector2 v) { return {v.x, v.y, 0.0f}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Zero for a vector too short to have a direction (magnitude <= 1e-5).
    Vector3 Normalized() const { return Normalize(*this); }
    static Vector3 Normalize(Vector3 v) {
        const float m = v.Magnitude();
        if (m > 1e-5f) {
            return {v.x / m, v.y / m, v.z / m};
        }
        return Zero();
    }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward: the left-handed basis.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        const float dz = target.z - current.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float d = Mathf::Sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta,
                current.z + dz / d * maxDistanceDelta};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        if (sq > maxLength * maxLength) {
            const float m = Mathf::Sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) {
            return 0.0f;
        }
        const float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when turning from -> to is a positive rotation about axis (left-handed: about Up,
    // Forward toward Right is positive).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) {
            return Zero();
        }
        const float d = Dot(v, onNormal);
        return {onNormal.x * d / sq, onNormal.y * d / sq, onNormal.z * d / sq};
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Critically damped spring toward target, velocity carried between calls; the change per
    // call is limited by maxSpeed * smoothTime and it never passes the target.
    // Turns `a` toward `b` along the arc between their directions while their lengths blend
    // linearly; t is clamped to 0..1. Opposite directions turn about an axis perpendicular to `a`.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns `current` toward `target` by at most maxRadiansDelta and moves its length toward the
    // target's by at most maxMagnitudeDelta (0 keeps the length).
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);

    std::string ToString() const;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

}  // namespace engine
