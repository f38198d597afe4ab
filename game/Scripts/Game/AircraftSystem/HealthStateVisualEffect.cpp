/*
 * Runs the smoke only at or below the health threshold, and sets its rate from health on each
 * update there.
 */
#include "game/Scripts/Game/AircraftSystem/HealthStateVisualEffect.h"

#include "engine/math/Mathf.h"

namespace fendrel {

void HealthStateVisualEffect::Awake() {
    if (_smokeParticleSystem) {
        _smokeParticleSystem->Stop();
    }
}

void HealthStateVisualEffect::UpdateEffect(float healthPercentage) {
    if (!_smokeParticleSystem) {
        return;
    }
    if (healthPercentage > _healthThreshold) {
        if (_smokeParticleSystem->IsPlaying()) {
            _smokeParticleSystem->Stop();
        }
        return;
    }
    if (!_smokeParticleSystem->IsPlaying()) {
        _smokeParticleSystem->Play();
    }
    // The rate runs over the whole 0 to 1 health range, not from the threshold: with the default
    // rates, health 0.2 gives 50 + 0.2 * (0 - 50) = 40.
    _smokeParticleSystem->Emission().rateOverTime = engine::MinMaxCurve(
        _maxEmissionRate + engine::Mathf::Clamp01(healthPercentage) * (_minEmissionRate - _maxEmissionRate));
}

}  // namespace fendrel
