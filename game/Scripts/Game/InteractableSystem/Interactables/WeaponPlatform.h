#pragma once
// A stand holding one weapon: it spins what it holds, pops in when shown and glides when re-laid.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace fendrel {

class WeaponPlatform final : public engine::Component {
public:
    // Parents `child` at the stand's offset, tilted back, and starts the endless spin.
    void Put(engine::Transform& child);
    void Enable(bool value);
    // Stops the spin until the next Put.
    void MoveLocal(engine::Vector3 position);

protected:
    void OnDestroy() override;

private:
    engine::Vector3 _offset{0, 3, 0};
    float _moveDuration = 0.5f;
    float _rotationDuration = 2.0f;
    float _scaleDuration = 0.2f;
    engine::Tween _moveLocalTween;
    engine::Tween _rotateLocalTween;
    engine::Tween _scaleLocalTween;
};

}  // namespace fendrel
