#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Dot products this close to 1 are treated as the same rotation.
constexpr float kSameRotationDot = 1.0f - 0.000001f;

// Rotation from an orthonormal basis given as the images of Right, Up and Forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

double WrapDegrees(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) {
        deg += 360.0;
    }
    return deg;
}

float ToUnitRange360(double rad) {
    auto deg = static_cast<float>(WrapDegrees(rad * (180.0 / 3.14159265358979323846)));
    // A tiny negative angle wraps to just under 360 in double but rounds to 360 in float.
    return deg >= 360.0f ? 0.0f : deg;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    // z first, then x, then y.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Worked in double so that a round trip through Euler() comes back to the float angles.
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0) {
        return Vector3::Zero();
    }
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // For R = Ry * Rx * Rz, sin(pitch) = -R12.
    double sinPitch = 2.0 * (qw * qx - qy * qz);
    sinPitch = sinPitch > 1.0 ? 1.0 : (sinPitch < -1.0 ? -1.0 : sinPitch);
    const double pitch = std::asin(sinPitch);
    double yaw;
    double roll;
    if (std::fabs(sinPitch) < 1.0 - 1e-6) {
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; give it all to yaw.
        roll = 0.0;
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    }
    return {ToUnitRange360(pitch), ToUnitRange360(yaw), ToUnitRange360(roll)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    // A unit axis (Vector3::Up() and the like) would come back from normalising unchanged.
    const Vector3 a = axis.SqrMagnitude() == 1.0f ? axis : axis.Normalized();
    if (a == Vector3::Zero()) {
        return Identity();
    }
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() <= 1e-12f * Mathf::Max(up.SqrMagnitude(), 1.0f)) {
        // No usable up (zero, or parallel to forward): take the shortest turn onto forward.
        return FromToRotation(Vector3::Forward(), f);
    }
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d >= kSameRotationDot) {
        return Identity();
    }
    if (d <= -kSameRotationDot) {
        // Opposite: any axis perpendicular to a will do; prefer one in a stable order.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > kSameRotationDot ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        // Along the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa;
    float wb;
    if (cosTheta > 0.9995f) {
        // Nearly the same: sin(theta) would lose all precision.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = Mathf::Acos(cosTheta);
        const float sinTheta = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
        wb = Mathf::Sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalized() const {
    const float mag = Mathf::Sqrt(Dot(*this, *this));
    if (mag < 1e-15f) {
        return Identity();
    }
    return {x / mag, y / mag, z / mag, w / mag};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = 2.0f * Mathf::Acos(cw) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(1.0f - cw * cw);
    if (s < 1e-6f) {
        axis = Vector3::Right();
    } else {
        axis = {q.x / s, q.y / s, q.z / s};
    }
}

}  // namespace engine
