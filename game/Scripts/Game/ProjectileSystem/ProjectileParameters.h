#pragma once
#include <cstdint>

namespace fendrel {

// What a shooter hands its projectile.
struct ProjectileParameters {
    float Damage = 0.0f;
    float Range = 0.0f;
    float Speed = 0.0f;
    int32_t LayerMask = 0;  // 0: the projectile's own default layers
};

}  // namespace fendrel
