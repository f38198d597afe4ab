/*
 * Draws the angles once in Awake and stores the result, which OnEnable only reapplies.
 */
#include "game/Scripts/Utilities/SceneBehaviours/RotationRandomizer.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace fendrel {

void RotationRandomizer::Awake() {
    engine::IRandom& random = _random != nullptr ? *_random : engine::DefaultRandom();
    // Separate statements fix the draw order as x, y, z; C++ leaves the evaluation order of call
    // arguments open.
    const float x = random.Range(_minMaxXRotation.x, _minMaxXRotation.y);
    const float y = random.Range(_minMaxYRotation.x, _minMaxYRotation.y);
    const float z = random.Range(_minMaxZRotation.x, _minMaxZRotation.y);
    _initialRotation = engine::Quaternion::Euler(x, y, z);
    GetTransform().SetLocalRotation(_initialRotation);
}

void RotationRandomizer::OnEnable() {
    GetTransform().SetLocalRotation(_initialRotation);
}

}  // namespace fendrel
