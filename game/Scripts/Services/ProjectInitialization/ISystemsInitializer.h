#pragma once
#include <functional>

namespace fendrel {

// The start-up gate: the game waits here until the publisher's SDK is ready.
class ISystemsInitializer {
public:
    virtual ~ISystemsInitializer() = default;
    virtual void StartSystemsInitialization() = 0;
    // Called with true once the systems are ready: at once when they already are.
    virtual void GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) = 0;
};

}  // namespace fendrel
