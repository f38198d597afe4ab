#pragma once
#include "engine/math/Vector3.h"

namespace fendrel {

// Pops a floating number with the damage over a world point.
class IDamageTextSpawner {
public:
    virtual ~IDamageTextSpawner() = default;
    virtual void Request(float damage, engine::Vector3 worldPosition) = 0;
};

}  // namespace fendrel
