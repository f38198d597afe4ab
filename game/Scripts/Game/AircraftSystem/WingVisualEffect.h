/*
 * Holds the two smoke systems so that one call gives them the same colour.
 */
#pragma once
// The smoke trails off both wing tips.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace fendrel {

class WingVisualEffect final : public engine::Component {
public:
    void SetColor(engine::Color color);

    // Template data.
    void SetSmokes(engine::ParticleSystem* left, engine::ParticleSystem* right) {
        _leftSmoke = left;
        _rightSmoke = right;
    }

private:
    // Either may be unset; SetColor then colours just the other one.
    engine::Ref<engine::ParticleSystem> _leftSmoke;
    engine::Ref<engine::ParticleSystem> _rightSmoke;
};

}  // namespace fendrel
