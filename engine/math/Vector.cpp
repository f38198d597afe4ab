#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    const Vector2 originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    const float maxChangeSq = maxChange * maxChange;
    const float sq = changeX * changeX + changeY * changeY;
    if (sq > maxChangeSq) {
        const float mag = Mathf::Sqrt(sq);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    target.x = current.x - changeX;
    target.y = current.y - changeY;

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
    if (origX * outX + origY * outY > 0.0f) {
        output = originalTo;
        velocity = Vector2::Zero();
    }
    return output;
}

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
    if (origX * outX + origY * outY + origZ * outZ > 0.0f) {
        output = originalTo;
        velocity = Vector3::Zero();
    }
    return output;
}

}  // namespace engine
