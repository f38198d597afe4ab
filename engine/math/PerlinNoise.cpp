#include "engine/math/PerlinNoise.h"

// Debian's libstb exports the implementation; defining STB_PERLIN_IMPLEMENTATION here would
// clash with it.
#include <stb_perlin.h>

#include "engine/math/Mathf.h"

namespace engine {

float PerlinNoise(float x, float y) {
    const float n = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return Mathf::Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace engine
