/*
 * Small 2D value type with its arithmetic, used by copy and mostly inline so that much of it can
 * run at compile time. Lengths and distances go through SqrMagnitude or the same sum of squares,
 * and a square root is taken only where the real length is needed. Operations that divide by a
 * length first test for one too small.
 */
#pragma once
// 2D vector in the game's convention (x right, y up). Equality is exact.

#include <string>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // There is no range check: 0 selects x and any other index selects y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Also avoids dividing by zero; a NaN length fails the test and gives zero as well.
        if (m > 1e-5f) {
            return {x / m, y / m};
        }
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // The caller must keep s away from zero, or the components become infinite or NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    // t may lie outside 0..1 and then extrapolates: from (0, 0) to (2, 4) at 1.5 gives (3, 6).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps along the straight line without passing target: from (0, 0) to (3, 4) a step of 2
    // gives (1.2, 1.6), and a step of 5 or more gives target. A negative step moves away from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        const float sq = dx * dx + dy * dy;
        // The zero test prevents 0 / 0 below. The sign test is needed because squaring loses the
        // sign: a step of -10 would otherwise count as reaching target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float d = Mathf::Sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        // Comparing squares skips the root for vectors already short enough, which come back
        // unchanged.
        if (sq > maxLength * maxLength) {
            const float m = Mathf::Sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the quotient just past 1 or -1, where the arc cosine is NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from (x right, y up).
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: Right to Up gives 1 * 1 - 0 * 0 = 1, hence +90
        // degrees.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // The caller owns velocity and keeps one for each value being followed, normally starting at
    // zero. Leaving out maxSpeed means no speed limit.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);

    std::string ToString() const;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
// Positive and negative zero compare equal, while a vector holding NaN does not equal even itself.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace engine
