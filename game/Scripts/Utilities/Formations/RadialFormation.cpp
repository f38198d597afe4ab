/*
 * Lays points out ring by ring: an index becomes an angle and a radius, then the point is jittered
 * and scaled.
 */
#include "game/Scripts/Utilities/Formations/RadialFormation.h"

#include "engine/math/PerlinNoise.h"

#include <cmath>
#include <numbers>

namespace fendrel {

void RadialFormation::EvaluatePoints(std::vector<engine::Vector3>& out) const {
    out.clear();
    if (rings <= 0) {
        return;
    }
    // Integer division: amount 10 with 3 rings gives 3 points each, 9 in all. With fewer points
    // than rings it is 0, and the inner loop, which divides by it, never runs.
    const int32_t perRing = amount / rings;
    float r = 0.0f;
    for (int32_t i = 0; i < rings; ++i) {
        for (int32_t j = 0; j < perRing; ++j) {
            float angle = static_cast<float>(j) * std::numbers::pi_v<float> * (2.0f * rotations) /
                          static_cast<float>(perRing);
            if (i % 2 == 1) {
                angle += nthOffset;
            }
            // A non-zero growth multiplier widens the radius with j, turning the ring into a
            // spiral.
            const float ringRadius = radius + r + radiusGrowthMultiplier * static_cast<float>(j);
            const float x = std::cos(angle) * ringRadius;
            const float z = std::sin(angle) * ringRadius;
            const float n = engine::PerlinNoise(noise * x, noise * z);
            out.push_back(engine::Vector3(x + n, 0, z + n) * spread);
        }
        r += ringOffset;
    }
}

}  // namespace fendrel
