/*
 * Moves vectors gradually from one value to another: damped following in 2D and 3D, and turning
 * one 3D direction into another. The damping functions keep no state; the caller's velocity is
 * read and rewritten on each call, so the same variable must be passed back for the next step. The
 * turning functions split each vector into a length and a unit direction, measure the angle
 * between the directions, rotate, then scale to the new length. Vectors too short to have a
 * direction move in a straight line instead.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    // Kept because the speed limit rewrites target, while the overshoot test needs the real goal.
    const Vector2 originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    const float maxChangeSq = maxChange * maxChange;
    const float sq = changeX * changeX + changeY * changeY;
    // Shortens the offset without changing its direction: (6, 8) with maxChange 5 becomes (3, 4).
    // An infinite maxSpeed makes the limit infinite, so this branch is not taken.
    if (sq > maxChangeSq) {
        const float mag = Mathf::Sqrt(sq);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    // Keeps current equal to target plus change after the limit, which the spring step below
    // relies on.
    target.x = current.x - changeX;
    target.y = current.y - changeY;

    // Both temporaries need the velocity from before this step, so they come ahead of its update.
    const float tempX = (velocity.x + omega * changeX) * deltaTime;
    const float tempY = (velocity.y + omega * changeY) * deltaTime;
    velocity.x = (velocity.x - omega * tempX) * exp;
    velocity.y = (velocity.y - omega * tempY) * exp;
    Vector2 output{target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp};

    // Passing the target (moving beyond it along the original direction) lands on it.
    const float origX = originalTo.x - current.x;
    const float origY = originalTo.y - current.y;
    const float outX = output.x - originalTo.x;
    const float outY = output.y - originalTo.y;
    // When current already equals the goal this product is 0, so leftover velocity can still carry
    // the output away from it.
    if (origX * outX + origY * outY > 0.0f) {
        output = originalTo;
        // Otherwise the next call would start with the speed that overshot.
        velocity = Vector2::Zero();
    }
    return output;
}

// Follows the same steps as the Vector2 version; the speed limit and the overshoot test use the
// full 3D length and direction, not separate axes.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    float changeZ = current.z - target.z;
    const Vector3 originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    const float maxChangeSq = maxChange * maxChange;
    const float sq = changeX * changeX + changeY * changeY + changeZ * changeZ;
    if (sq > maxChangeSq) {
        const float mag = Mathf::Sqrt(sq);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
        changeZ = changeZ / mag * maxChange;
    }
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    target.z = current.z - changeZ;

    const float tempX = (velocity.x + omega * changeX) * deltaTime;
    const float tempY = (velocity.y + omega * changeY) * deltaTime;
    const float tempZ = (velocity.z + omega * changeZ) * deltaTime;
    velocity.x = (velocity.x - omega * tempX) * exp;
    velocity.y = (velocity.y - omega * tempY) * exp;
    velocity.z = (velocity.z - omega * tempZ) * exp;
    Vector3 output{target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp,
                   target.z + (changeZ + tempZ) * exp};

    const float origX = originalTo.x - current.x;
    const float origY = originalTo.y - current.y;
    const float origZ = originalTo.z - current.z;
    const float outX = output.x - originalTo.x;
    const float outY = output.y - originalTo.y;
    const float outZ = output.z - originalTo.z;
    // A positive product means the output lies beyond the goal as seen from current.
    if (origX * outX + origY * outY + origZ * outZ > 0.0f) {
        output = originalTo;
        velocity = Vector3::Zero();
    }
    return output;
}

namespace {

// The unit direction `from` turned by `angle` radians toward the unit direction `to`, about their
// common normal (any perpendicular when they are opposite).
Vector3 TurnToward(Vector3 from, Vector3 to, float angle) {
    Vector3 axis = Vector3::Cross(from, to);
    // Opposite directions have a cross product near zero, which gives no usable axis.
    if (axis.SqrMagnitude() < 1e-12f) {
        // Picks a world axis that is not nearly parallel to from; with |x| at 0.9 or more, Up is
        // far enough away.
        axis = Vector3::Cross(from, Mathf::Abs(from.x) < 0.9f ? Vector3::Right() : Vector3::Up());
    }
    axis = Vector3::Normalize(axis);
    // Rotation about an axis perpendicular to from, so the usual term along the axis drops out.
    // Turning Right toward Up has Forward as axis, and a quarter turn gives Up.
    return from * Mathf::Cos(angle) + Vector3::Cross(axis, from) * Mathf::Sin(angle);
}

// atan2 keeps small angles exact where acos of a dot near 1 loses them to rounding.
float AngleBetweenUnit(Vector3 a, Vector3 b) {
    // The cross product's magnitude is not negative, so the angle runs from 0 to pi.
    return Mathf::Atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b));
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 fromDirection = a / lengthA;
    const Vector3 toDirection = b / lengthB;
    const float angle = AngleBetweenUnit(fromDirection, toDirection);
    // Directions this close have no reliable common normal, and the straight line between them is
    // practically the arc.
    if (angle < 1e-6f) {
        return LerpUnclamped(a, b, t);
    }
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the direction turns 45 degrees and the length becomes
    // 3, giving about (2.12, 2.12, 0); LerpUnclamped would give (1, 2, 0).
    return TurnToward(fromDirection, toDirection, angle * t) * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lengthCurrent = current.Magnitude();
    const float lengthTarget = target.Magnitude();
    // Without a direction there is nothing to rotate, so only maxMagnitudeDelta limits the move.
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 fromDirection = current / lengthCurrent;
    const Vector3 toDirection = target / lengthTarget;
    const float angle = AngleBetweenUnit(fromDirection, toDirection);
    // Taking toDirection itself once it is within reach stops the turn from passing it.
    const Vector3 direction =
        angle <= maxRadiansDelta ? toDirection : TurnToward(fromDirection, toDirection, maxRadiansDelta);
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

}  // namespace engine
