#pragma once

namespace fendrel {

// A counter that blocks UI input while it is above zero.
class IUIBlocker {
public:
    virtual ~IUIBlocker() = default;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
    virtual void UnblockCompletely() = 0;
};

}  // namespace fendrel
