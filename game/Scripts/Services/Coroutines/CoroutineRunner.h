#pragma once
#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"

#include <string>
#include <utility>
#include <vector>

namespace fendrel {

// The project-wide routine runner: forwards to the engine's routines of its own component.
class CoroutineRunner final : public engine::Component, public ICoroutineRunner {
public:
    // The scheduler tells which named routines have ended; without it they are kept until stopped.
    void Construct(engine::Scheduler* scheduler) { _scheduler = scheduler; }

    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
    engine::RoutineHandle StartCoroutine(const std::string& name, engine::Routine routine) override;
    void StopCoroutine(engine::RoutineHandle& handle) override;
    void StopCoroutine(const std::string& name) override;

private:
    void ForgetEnded();

    engine::Scheduler* _scheduler = nullptr;
    std::vector<std::pair<std::string, engine::RoutineHandle>> _named;
};

}  // namespace fendrel
