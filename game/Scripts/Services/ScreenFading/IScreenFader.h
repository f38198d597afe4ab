#pragma once
#include <functional>

namespace fendrel {

// The full-screen curtain shown and hidden around scene changes. The callbacks run when the
// curtain has fully closed (show) or opened (hide).
class IScreenFader {
public:
    virtual ~IScreenFader() = default;
    virtual void ShowCurtainImmediate() = 0;
    virtual void ShowCurtain(std::function<void()> onComplete = nullptr) = 0;
    virtual void HideCurtainImmediate() = 0;
    virtual void HideCurtain(std::function<void()> onComplete = nullptr) = 0;
};

}  // namespace fendrel
