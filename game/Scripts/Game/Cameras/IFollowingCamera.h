#pragma once

namespace fendrel {

// The camera that follows the player.
class IFollowingCamera {
public:
    virtual ~IFollowingCamera() = default;
    virtual void RemoveTarget() = 0;
};

} // namespace fendrel
