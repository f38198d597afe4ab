/*
 * Starts and stops routines on this component, by handle or by name. Named ones are also kept in a
 * list, which is cleared of ended routines at each named start or stop; one name may stand for
 * several routines.
 */
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"

#include "engine/async/Scheduler.h"

#include <algorithm>

namespace fendrel {

engine::RoutineHandle CoroutineRunner::StartCoroutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineRunner::StartCoroutine(const std::string& name, engine::Routine routine) {
    ForgetEnded();
    // The routine's first step runs inside this call, before the name is listed, so a stop by name
    // from within that step does not find it.
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle) {
        _named.emplace_back(name, handle);
    }
    return handle;
}

void CoroutineRunner::StopCoroutine(engine::RoutineHandle& handle) {
    StopRoutine(handle);
}

void CoroutineRunner::StopCoroutine(const std::string& name) {
    for (auto& [routineName, handle] : _named) {
        if (routineName == name) {
            StopRoutine(handle);
        }
    }
    // Erasing waits until the loop is over, since it would invalidate the loop's iterators.
    ForgetEnded();
}

void CoroutineRunner::ForgetEnded() {
    // Named routines that ended by themselves are dropped here, so the list never grows with them.
    std::erase_if(_named, [&](const auto& entry) {
        return entry.second.Empty() || (_scheduler != nullptr && !_scheduler->IsRunning(entry.second));
    });
}

}  // namespace fendrel
