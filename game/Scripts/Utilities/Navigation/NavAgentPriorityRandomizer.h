#pragma once
// Gives the agent on its object a random avoidance priority when created, uniform in
// [_minPriority, _maxPriority), so a crowd does not all yield the same way.
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class IRandom;
class NavMeshAgent;
}  // namespace engine

namespace fendrel {

class NavAgentPriorityRandomizer final : public engine::Component {
public:
    void SetRange(int32_t minPriority, int32_t maxPriority) {
        _minPriority = minPriority;
        _maxPriority = maxPriority;
    }
    void SetAgent(engine::NavMeshAgent* agent) { _navMeshAgent = agent; }
    void SetRandom(engine::IRandom* random) { _random = random; }

protected:
    void Awake() override;

private:
    int32_t _minPriority = 0;
    int32_t _maxPriority = 100;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    engine::IRandom* _random = nullptr;
};

}  // namespace fendrel
