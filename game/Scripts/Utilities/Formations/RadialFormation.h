#pragma once
// Points in rings around the origin, with optional Perlin jitter.
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace fendrel {

struct RadialFormation {
    float noise = 0.0f;
    float spread = 1.0f;
    int32_t amount = 10;
    float radius = 1.0f;
    float radiusGrowthMultiplier = 0.0f;
    float rotations = 1.0f;
    int32_t rings = 1;
    float ringOffset = 1.0f;
    float nthOffset = 0.0f;

    // (n, 0, n) with n the Perlin noise at the scaled position.
    engine::Vector3 GetNoise(engine::Vector3 position) const;
    // amount / rings points on each ring (the remainder is dropped); no points without rings.
    void EvaluatePoints(std::vector<engine::Vector3>& out) const;
};

}  // namespace fendrel
