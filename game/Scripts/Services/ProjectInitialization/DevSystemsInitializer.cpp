/*
 * Logs the start and answers a readiness request with true before returning; an empty callback is
 * skipped and none is kept.
 */
#include "game/Scripts/Services/ProjectInitialization/DevSystemsInitializer.h"

#include "engine/core/Log.h"

namespace fendrel {

void DevSystemsInitializer::StartSystemsInitialization() {
    engine::Log::Info("Start Systems Initialization");
}

void DevSystemsInitializer::GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) {
    if (onComplete) {
        onComplete(true);
    }
}

}  // namespace fendrel
