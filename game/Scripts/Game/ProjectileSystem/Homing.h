#pragma once
// The turn every homing projectile makes toward its target each physics step.
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fendrel {

// Turns the transform's forward toward the aim point by at most maxRadians. With the shooter and
// target both taken at rest, the first-order intercept is the target's own position.
inline void TurnToward(engine::Transform& transform, engine::Vector3 aim, float /*shotSpeed*/,
                       float maxRadians) {
    const engine::Vector3 toAim = engine::Vector3::Normalize(aim - transform.Position());
    const engine::Vector3 forward =
        engine::Vector3::RotateTowards(transform.Forward(), toAim, maxRadians, 0.0f);
    if (forward.SqrMagnitude() > 1e-12f) {
        transform.SetRotation(engine::Quaternion::LookRotation(forward));
    }
}

}  // namespace fendrel
