#pragma once
#include "engine/async/Routine.h"

#include <string>

namespace fendrel {

// Runs per-frame routines for plain objects on a long-lived component; the routines live as long as
// that component. The first step of a routine runs inside the start call.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    // Starts a routine under a name, so that StopCoroutine(name) can end it without its handle.
    virtual engine::RoutineHandle StartCoroutine(const std::string& name, engine::Routine routine) = 0;
    virtual void StopCoroutine(engine::RoutineHandle& handle) = 0;
    // Stops every running routine started under the name.
    virtual void StopCoroutine(const std::string& name) = 0;
};

}  // namespace fendrel
