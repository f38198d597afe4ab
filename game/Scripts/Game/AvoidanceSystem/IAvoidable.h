#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fendrel {

// A flying object that the avoidance manager probes for obstacles.
class IAvoidable {
public:
    virtual ~IAvoidable() = default;
    virtual float MinDistance() const = 0;
    virtual float MaxDistance() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual engine::Quaternion Rotation() const = 0;
    // The direction away from what the rays hit (unit length, or zero).
    virtual void SetAvoidance(engine::Vector3 avoidance) = 0;
};

class IAvoidableManager {
public:
    virtual ~IAvoidableManager() = default;
    virtual void Register(IAvoidable& avoidable) = 0;
    virtual void Unregister(IAvoidable& avoidable) = 0;
};

}  // namespace fendrel
