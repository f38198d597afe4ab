#pragma once
#include "engine/math/Vector3.h"

namespace fendrel {

struct DamageEvent;

// The player as a target: it owns projectiles and can be hit.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual float Speed() const = 0;
    virtual void TakeDamage(const DamageEvent& damageEvent) = 0;
    virtual void SetSpeedMultiplier(float value) = 0;
};

}  // namespace fendrel
