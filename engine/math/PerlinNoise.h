#pragma once
// Smooth 2D gradient noise in 0..1 (0.5 at integer lattice points), the same for the same
// inputs on every run. Repeats every 256 units.

namespace engine {

float PerlinNoise(float x, float y);

}  // namespace engine
