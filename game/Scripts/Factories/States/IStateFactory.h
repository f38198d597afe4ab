#pragma once
#include "engine/di/Container.h"

#include <memory>

namespace fendrel {

// Makes states with their collaborators injected; a fresh object on every call.
class IStateFactory {
public:
    virtual ~IStateFactory() = default;

    template <class T>
    std::unique_ptr<T> GetState() {
        return StateContainer().Instantiate<T>();
    }

protected:
    virtual engine::Container& StateContainer() = 0;
};

}  // namespace fendrel
