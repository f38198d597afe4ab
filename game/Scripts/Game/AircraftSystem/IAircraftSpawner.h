#pragma once
#include "engine/async/Task.h"

#include <string>

namespace fendrel {

class Aircraft;

// Makes copies of aircraft models from the templates their settings name.
class IAircraftSpawner {
public:
    virtual ~IAircraftSpawner() = default;
    // Fails when the id has no settings or the template does not load.
    virtual engine::Task<Aircraft*> SpawnAircraft(std::string id) = 0;
    virtual engine::Task<Aircraft*> SpawnEquippedAircraft() = 0;
};

}  // namespace fendrel
