#pragma once
#include "engine/math/Vector3.h"

namespace fendrel {

// Keeps the player within x +-_xLimit: motion further out past the limit is dropped, motion back
// in is kept. A position exactly at the limit may still move out.
class MovementConstrainer {
public:
    float XLimit() const { return _xLimit; }
    void SetXLimit(float xLimit) { _xLimit = xLimit; }

    engine::Vector3 GetConstrainedMotion(engine::Vector3 motion, engine::Vector3 position) const {
        if ((position.x > _xLimit && motion.x > 0.0f) || (position.x < -_xLimit && motion.x < 0.0f)) {
            motion.x = 0.0f;
        }
        return motion;
    }
    void Initialize(void*) {}
    void OnDestroying() {}

private:
    float _xLimit = 0.0f;
};

}  // namespace fendrel
