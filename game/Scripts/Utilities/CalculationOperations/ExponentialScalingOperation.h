#pragma once
// Maps a stat value inside [minValue, maxValue] onto a time inside [minTime, maxTime]: the minimum
// value gives the longest time and the maximum the shortest, along (1 - t)^2 or an authored curve.
#include "engine/assets/SettingsAsset.h"
#include "engine/math/AnimationCurve.h"

namespace fendrel {

class ExponentialScalingOperation final : public engine::SettingsAsset {
public:
    float Calculate(float value) const;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    float MinTime() const { return _minTime; }
    float MaxTime() const { return _maxTime; }
    bool UseCurve() const { return _useCurve; }
    const engine::AnimationCurve& Curve() const { return _curve; }

    void Validate(engine::ValidationContext& context) const override;

private:
    float _minValue = 0.0f;
    float _maxValue = 0.0f;
    float _minTime = 0.0f;
    float _maxTime = 0.0f;
    bool _useCurve = false;
    engine::AnimationCurve _curve;
    ENGINE_SETTINGS_FIELDS(ExponentialScalingOperation, _minValue, _maxValue, _minTime, _maxTime, _useCurve,
                           _curve)
};

}  // namespace fendrel
