#pragma once
// Movement clamps and the first-order intercept that homing projectiles aim with. Single precision.
#include "engine/math/Vector3.h"

namespace fendrel {

class ControllerUtilities {
public:
    // One step of at most speed * deltaTime toward target, then kept within [min, max].
    static float MoveTo(float value, float target, float speed, float deltaTime, float min = 0.0f,
                        float max = 1.0f);

    // Per axis: a positive component times its pos factor, a negative one times its neg factor.
    static engine::Vector3 Scale6(engine::Vector3 value, float posX, float negX, float posY, float negY,
                                  float posZ, float negZ);

    // An angle (degrees) as a pixel offset on a screen of `pixelHeight` with vertical field of view `fov`.
    static float TransformAngle(float angle, float fov, float pixelHeight);

    // Where to aim so that a shot of `shotSpeed` meets a target moving at constant velocity.
    static engine::Vector3 FirstOrderIntercept(engine::Vector3 shooterPosition,
                                               engine::Vector3 shooterVelocity, float shotSpeed,
                                               engine::Vector3 targetPosition,
                                               engine::Vector3 targetVelocity);
    // The time t >= 0 of that meeting, for the target's position p and velocity v relative to the
    // shooter; 0 when there is none (aim at the present position).
    static float FirstOrderInterceptTime(float shotSpeed, engine::Vector3 p, engine::Vector3 v);
};

}  // namespace fendrel
