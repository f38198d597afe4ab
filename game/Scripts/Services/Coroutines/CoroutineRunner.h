#pragma once
#include "engine/core/Component.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"

#include <string>
#include <utility>
#include <vector>

namespace fendrel {

// The project-wide routine runner: forwards to the engine's routines of its own component.
class CoroutineRunner final : public engine::Component, public ICoroutineRunner {
public:
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
    engine::RoutineHandle StartCoroutine(const std::string& name, engine::Routine routine) override;
    void StopCoroutine(engine::RoutineHandle& handle) override;
    void StopCoroutine(const std::string& name) override;

private:
    void ForgetEnded();

    std::vector<std::pair<std::string, engine::RoutineHandle>> _named;
};

} // namespace fendrel
