#pragma once
// Points in rings around the origin, with optional Perlin jitter.
#include "engine/math/Vector3.h"
#include "game/Scripts/Utilities/Formations/FormationBase.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class RadialFormation final : public FormationBase {
public:
    int32_t amount = 10;
    float radius = 1.0f;
    float radiusGrowthMultiplier = 0.0f;
    float rotations = 1.0f;
    int32_t rings = 1;
    float ringOffset = 1.0f;
    float nthOffset = 0.0f;

    // amount / rings points on each ring (the remainder is dropped); no points without rings.
    void EvaluatePoints(std::vector<engine::Vector3>& out) const override;
};

}  // namespace fendrel
