#pragma once
// A formation: a component that produces the points of a group of units around its object, with
// an optional Perlin jitter.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace fendrel {

class FormationBase : public engine::Component {
public:
    float noise = 0.0f;
    float spread = 1.0f;

    // Replaces `out` with the formation's points, relative to its object.
    virtual void EvaluatePoints(std::vector<engine::Vector3>& out) const = 0;
    // (n, 0, n) with n the Perlin noise at the position scaled by `noise`.
    engine::Vector3 GetNoise(engine::Vector3 position) const;
};

}  // namespace fendrel
