#pragma once
#include "engine/math/Vector2.h"

namespace fendrel {

// The steering input turned by the camera's heading into a direction on the ground plane, with an
// on/off switch that the end states turn off.
class IInputService {
public:
    virtual ~IInputService() = default;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual engine::Vector2 Axis() const = 0;
};

}  // namespace fendrel
