#pragma once
#include "engine/async/Task.h"
#include "game/Scripts/Services/AssetManagement/LoadingState.h"

#include <functional>
#include <string>

namespace fendrel {

// One step of the asset manager's loading queue, shown on the loading screen while it runs.
class ILoadingOperation {
public:
    virtual ~ILoadingOperation() = default;
    virtual LoadingState State() const = 0;
    virtual float Progress() const = 0;  // 0 to 1
    virtual const std::string& Description() const = 0;
    virtual engine::Task<> Load(std::function<void(float)> onProgress) = 0;
};

}  // namespace fendrel
