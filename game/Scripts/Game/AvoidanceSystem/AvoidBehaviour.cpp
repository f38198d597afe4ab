/*
 * Reports its transform to the avoidance manager and records what comes back, joining the manager
 * on enable and leaving it on disable.
 */
#include "game/Scripts/Game/AvoidanceSystem/AvoidBehaviour.h"

#include "engine/core/Transform.h"

namespace fendrel {

engine::Vector3 AvoidBehaviour::Position() const {
    return GetTransform().Position();
}

engine::Quaternion AvoidBehaviour::Rotation() const {
    return GetTransform().Rotation();
}

void AvoidBehaviour::SetAvoidance(engine::Vector3 avoidance) {
    _lastAvoidance = avoidance;
    ++_avoidanceCount;
}

void AvoidBehaviour::OnEnable() {
    if (_avoidanceManager) {
        _avoidanceManager->Register(*this);
    }
}

void AvoidBehaviour::OnDisable() {
    // The manager keeps a plain pointer, so leaving has to happen before this object is gone.
    if (_avoidanceManager) {
        _avoidanceManager->Unregister(*this);
    }
}

}  // namespace fendrel
