#pragma once
#include "engine/math/Vector2.h"

namespace fendrel {

// The steering input, which the end states switch off.
class IInputService {
public:
    virtual ~IInputService() = default;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual engine::Vector2 Axis() const = 0;
};

} // namespace fendrel
