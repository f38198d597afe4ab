#pragma once

namespace fendrel {

// Marks anything that flies as a projectile.
class IProjectile {
public:
    virtual ~IProjectile() = default;
};

}  // namespace fendrel
