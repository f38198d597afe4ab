/*
 * Turns a value into a time by normalising it to t, shaping t into a weight k and blending between
 * the two times with k.
 */
#include "game/Scripts/Utilities/CalculationOperations/ExponentialScalingOperation.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace fendrel {

using engine::Mathf;

float ExponentialScalingOperation::Calculate(float value) const {
    float t = 0.0f;
    // Equal bounds would divide by zero; t stays 0, which without a curve gives _maxTime.
    if (_minValue != _maxValue) {
        t = (value - _minValue) / (_maxValue - _minValue);
        if (t < 0.0f) {
            t = 0.0f;
        }
        t = Mathf::Min(t, 1.0f);
    }
    float k = 0.0f;
    if (_useCurve) {
        k = Mathf::Clamp01(_curve.Evaluate(t));
    } else {
        const float u = 1.0f - t;
        // Values 0 to 10 and times 1 to 3: value 5 gives t 0.5, k 0.25 and time 1.5.
        k = Mathf::Min(u * u, 1.0f);
    }
    return _minTime + k * (_maxTime - _minTime);
}

void ExponentialScalingOperation::Validate(engine::ValidationContext& context) const {
    context.Require(std::isfinite(_minValue) && std::isfinite(_maxValue), "_minValue/_maxValue",
                    "are finite numbers");
    context.Require(std::isfinite(_minTime) && std::isfinite(_maxTime), "_minTime/_maxTime",
                    "are finite numbers");
    context.Require(_minTime >= 0.0f && _maxTime >= 0.0f, "_minTime/_maxTime", "are not negative");
    context.Require(!(_maxValue < _minValue), "_maxValue", "is at least _minValue");
}

}  // namespace fendrel
