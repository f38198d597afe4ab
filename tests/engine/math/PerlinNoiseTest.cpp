/*
 * Samples the noise function over a grid for range and spread, then checks repeatability, lattice
 * values and continuity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/PerlinNoise.h"

namespace engine {
namespace {

TEST(PerlinNoise, StaysInZeroToOneAndVaries) {
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The first coordinate runs from -17 to about 17.4, so negative cells are covered too.
            const float v = PerlinNoise(i * 0.173f - 17.0f, j * 0.291f + 3.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(PerlinNoise, IsDeterministicAndSmooth) {
    EXPECT_EQ(PerlinNoise(1.37f, 4.2f), PerlinNoise(1.37f, 4.2f));
    // Gradient noise is zero at integer lattice points, which maps to the middle of the 0 to 1
    // range.
    EXPECT_EQ(PerlinNoise(3.0f, 7.0f), 0.5f);
    EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(10.5f, 0.5f));
    EXPECT_LT(std::fabs(PerlinNoise(2.5f, 2.5f) - PerlinNoise(2.501f, 2.5f)), 0.01f);
}

}  // namespace
}  // namespace engine
