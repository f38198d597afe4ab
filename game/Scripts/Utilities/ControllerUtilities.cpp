/*
 * Stateless float maths for stepping a value, scaling axes, projecting an angle and leading a
 * moving target. FirstOrderIntercept subtracts the shooter's velocity from the target's, asks
 * FirstOrderInterceptTime for the meeting time and moves the target's position on by that relative
 * motion.
 */
#include "game/Scripts/Utilities/ControllerUtilities.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace fendrel {

using engine::Mathf;
using engine::Vector3;

float ControllerUtilities::MoveTo(float value, float target, float speed, float deltaTime, float min,
                                  float max) {
    const float limit = speed * deltaTime;
    const float step = Mathf::Clamp(target - value, -limit, limit);
    float result = value + step;
    // The lower bound is applied last, so min wins if it exceeds max.
    result = Mathf::Min(result, max);
    result = Mathf::Max(result, min);
    return result;
}

Vector3 ControllerUtilities::Scale6(Vector3 value, float posX, float negX, float posY, float negY, float posZ,
                                    float negZ) {
    auto scale = [](float component, float pos, float neg) {
        if (component > 0.0f) {
            return component * pos;
        }
        if (component < 0.0f) {
            return component * neg;
        }
        return component;
    };
    return {scale(value.x, posX, negX), scale(value.y, posY, negY), scale(value.z, posZ, negZ)};
}

float ControllerUtilities::TransformAngle(float angle, float fov, float pixelHeight) {
    constexpr float degToRad = 0.017453292f;
    // Half the field of view lands on half the height: angle 30, fov 60 and height 1080 give 540.
    return Mathf::Tan(angle * degToRad) / Mathf::Tan(fov / 2.0f * degToRad) * pixelHeight * 0.5f;
}

Vector3 ControllerUtilities::FirstOrderIntercept(Vector3 shooterPosition, Vector3 shooterVelocity,
                                                 float shotSpeed, Vector3 targetPosition,
                                                 Vector3 targetVelocity) {
    const Vector3 relativeVelocity = targetVelocity - shooterVelocity;
    const float t = FirstOrderInterceptTime(shotSpeed, targetPosition - shooterPosition, relativeVelocity);
    return targetPosition + t * relativeVelocity;
}

float ControllerUtilities::FirstOrderInterceptTime(float shotSpeed, Vector3 p, Vector3 v) {
    const float vv = Vector3::Dot(v, v);
    // With almost no relative motion the target's present position serves as the aim point.
    if (vv < 0.001f) {
        return 0.0f;
    }
    const float a = vv - shotSpeed * shotSpeed;
    // Near-equal speeds leave almost no squared term, and the general formula below would divide
    // by nearly zero.
    if (Mathf::Abs(a) < 0.001f) {
        // p . v = 0 makes this 0/0 or -inf; Max reads both as "no meeting ahead" and gives 0, where
        // a plain max would let the NaN through to the aim point.
        const float t = -Vector3::Dot(p, p) / (2.0f * Vector3::Dot(p, v));
        return Mathf::Max(t, 0.0f);
    }
    const float b = 2.0f * Vector3::Dot(p, v);
    const float c = Vector3::Dot(p, p);
    // Roots of |p + v*t| = shotSpeed*t, squared. For p (10,0,0), v (0,3,0) and speed 5: a -16, b
    // 0, c 100, d 6400, so t1 is -2.5 and t2, the answer, 2.5.
    const float d = b * b - 4.0f * a * c;
    if (d > 0.0f) {
        const float root = Mathf::Sqrt(d);
        const float t1 = (-b + root) / (2.0f * a);
        const float t2 = (-b - root) / (2.0f * a);
        if (t1 > 0.0f) {
            // When both meetings lie ahead, the earlier is taken.
            return t2 > 0.0f ? Mathf::Min(t1, t2) : t1;
        }
        return Mathf::Max(t2, 0.0f);
    }
    if (d < 0.0f) {
        return 0.0f;
    }
    return Mathf::Max(-b / (2.0f * a), 0.0f);
}

}  // namespace fendrel
