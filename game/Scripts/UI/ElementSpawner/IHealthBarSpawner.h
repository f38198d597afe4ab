#pragma once

namespace fendrel {

class IHealth;

// Hands out a pooled bar that follows a health pool's changes. Nothing in the game asks for one yet.
class IHealthBarSpawner {
public:
    virtual ~IHealthBarSpawner() = default;
    virtual void Request(IHealth& health) = 0;
    // Stops listening for the end of that health; the bar itself stays where it is.
    virtual void Dispose(IHealth& health) = 0;
};

}  // namespace fendrel
