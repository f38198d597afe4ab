#pragma once
// The stages of the content loading the loading screen shows, with their names for the log.
#include <cstdint>

namespace fendrel {

enum class LoadingState : int32_t {
    Initializing = 0,
    Downloading = 1,
    Loading = 2,
    Failed = 3,
    Completed = 4,
};

constexpr const char* ToString(LoadingState state) {
    switch (state) {
        case LoadingState::Initializing:
            return "Initializing";
        case LoadingState::Downloading:
            return "Downloading";
        case LoadingState::Loading:
            return "Loading";
        case LoadingState::Failed:
            return "Failed";
        case LoadingState::Completed:
            return "Completed";
    }
    return "Unknown";
}

}  // namespace fendrel
