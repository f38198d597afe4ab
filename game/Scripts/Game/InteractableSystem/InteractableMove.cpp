/*
 * Each frame moves the object toward one of two offsets from its position at Awake and switches to
 * the other on arrival. A path that doesn't hold exactly two points leaves it still.
 */
#include "game/Scripts/Game/InteractableSystem/InteractableMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fendrel {

namespace {
constexpr float kArrivalDistance = 0.01f;
}

void InteractableMove::Awake() {
    _origin = GetTransform().Position();
}

void InteractableMove::Update() {
    Step(engine::Time::DeltaTime());
}

void InteractableMove::Step(float deltaTime) {
    if (!_movable || _path.size() != 2) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = _origin + _path[_targetIndex];
    const engine::Vector3 position =
        engine::Vector3::MoveTowards(transform.Position(), target, _moveSpeed * deltaTime);
    transform.SetPosition(position);
    if (engine::Vector3::Distance(position, target) < kArrivalDistance) {
        // Flips between 0 and 1, the only indices a path of two has.
        _targetIndex = 1 - _targetIndex;
    }
}

}  // namespace fendrel
