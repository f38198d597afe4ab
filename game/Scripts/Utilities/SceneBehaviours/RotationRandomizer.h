#pragma once
// Gives its object a random local rotation when it is created, each axis drawn within its range
// (degrees), and puts that same rotation back each time the object is enabled again, so a pooled
// object keeps its first random rotation.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class IRandom;
}  // namespace engine

namespace fendrel {

class RotationRandomizer final : public engine::Component {
public:
    // Each range is (min, max) in degrees, both ends reachable.
    void SetRanges(engine::Vector2 x, engine::Vector2 y, engine::Vector2 z) {
        _minMaxXRotation = x;
        _minMaxYRotation = y;
        _minMaxZRotation = z;
    }
    // The generator the rotation is drawn with; the process-wide one unless set before creation.
    void SetRandom(engine::IRandom* random) { _random = random; }
    engine::Quaternion InitialRotation() const { return _initialRotation; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Vector2 _minMaxXRotation{0, 359};
    engine::Vector2 _minMaxYRotation{0, 359};
    engine::Vector2 _minMaxZRotation{0, 359};
    engine::Quaternion _initialRotation = engine::Quaternion::Identity();
    engine::IRandom* _random = nullptr;
};

}  // namespace fendrel
