/*
 * Sets an agent's avoidance priority once, in Awake; a range, agent or random source supplied
 * later has no effect on it.
 */
#include "game/Scripts/Utilities/Navigation/NavAgentPriorityRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/navigation/NavMeshAgent.h"

namespace fendrel {

void NavAgentPriorityRandomizer::Awake() {
    // An agent set beforehand takes precedence over the one on this object.
    if (_navMeshAgent == nullptr) {
        _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    }
    if (_navMeshAgent == nullptr) {
        return;
    }
    engine::IRandom& random = _random != nullptr ? *_random : engine::DefaultRandom();
    _navMeshAgent->SetAvoidancePriority(random.Range(_minPriority, _maxPriority));
}

}  // namespace fendrel
