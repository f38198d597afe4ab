#pragma once
// The hit record of every damage path. The weapons issue adds the hitters; the fields are final.
#include "engine/math/Vector3.h"

namespace fendrel {

class IUnit;

struct DamageEvent {
    IUnit* Source = nullptr;  // the shooter; may be absent
    float Value = 0.0f;
    engine::Vector3 Position;  // the hit point; zero where a hitter has none
};

}  // namespace fendrel
