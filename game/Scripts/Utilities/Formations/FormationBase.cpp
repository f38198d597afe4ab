/*
 * Samples Perlin noise over the ground plane, ignoring y, and uses the one sample for both x and
 * z.
 */
#include "game/Scripts/Utilities/Formations/FormationBase.h"

#include "engine/math/PerlinNoise.h"

namespace fendrel {

engine::Vector3 FormationBase::GetNoise(engine::Vector3 position) const {
    const float n = engine::PerlinNoise(position.x * noise, position.z * noise);
    return {n, 0, n};
}

}  // namespace fendrel
