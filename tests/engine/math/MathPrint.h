#pragma once
// GoogleTest printers and matchers for the math value types, so failures show the numbers.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << q.ToString();
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}

}  // namespace engine

namespace engine::mathtest {

MATCHER_P2(Vec3Near, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + expected.ToString()) {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

MATCHER_P2(Vec2Near, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + expected.ToString()) {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance;
}

// Same rotation (q and -q count as equal), within an angle in degrees. Measured from the chord
// between the two unit quaternions, which stays accurate for tiny angles where acos(dot) does not.
MATCHER_P2(SameRotation, expected, degrees,
           "is within " + ::testing::PrintToString(degrees) + " degrees of " + expected.ToString()) {
    const Quaternion a = arg.Normalized();
    const Quaternion b = expected.Normalized();
    auto chord = [&](double sign) {
        const double dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z,
                     dw = a.w - sign * b.w;
        return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    };
    const double c = std::min(chord(1.0), chord(-1.0));
    const double angle = 4.0 * std::asin(std::min(c / 2.0, 1.0)) * 180.0 / 3.14159265358979323846;
    return angle <= degrees;
}

MATCHER_P2(ColorNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + expected.ToString()) {
    return std::fabs(arg.r - expected.r) <= tolerance && std::fabs(arg.g - expected.g) <= tolerance &&
           std::fabs(arg.b - expected.b) <= tolerance && std::fabs(arg.a - expected.a) <= tolerance;
}

}  // namespace engine::mathtest
