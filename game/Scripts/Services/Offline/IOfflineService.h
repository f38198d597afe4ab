#pragma once
#include "engine/core/Event.h"

namespace fendrel {

// Tells when the application goes to the background (GoOffline) and comes back (ReturnOnline).
// One trip raises each once, however many of focus loss and pause the platform reports.
class IOfflineService {
public:
    virtual ~IOfflineService() = default;
    virtual engine::Event<>& ReturnOnline() = 0;
    virtual engine::Event<>& GoOffline() = 0;
};

}  // namespace fendrel
