#pragma once
// Smoke that thickens as health falls below a threshold, and stops above it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace fendrel {

class HealthStateVisualEffect final : public engine::Component {
public:
    void UpdateEffect(float healthPercentage);
    bool IsPlaying() const { return _smokeParticleSystem && _smokeParticleSystem->IsPlaying(); }

    // Template data.
    void SetSmoke(engine::ParticleSystem* smoke) { _smokeParticleSystem = smoke; }
    void SetThreshold(float healthThreshold) { _healthThreshold = healthThreshold; }

private:
    void Awake() override;

    engine::Ref<engine::ParticleSystem> _smokeParticleSystem;
    float _maxEmissionRate = 50.0f;
    float _minEmissionRate = 0.0f;
    float _healthThreshold = 0.0f;
};

}  // namespace fendrel
