/*
 * Evaluates a quadratic in the level and checks that its three coefficients are finite.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/QuadraticProgression.h"

#include <cmath>

namespace fendrel {

// With a = 2, b = 3, c = 5, level 4 gives 32 + 12 + 5 = 49.
float QuadraticProgression::CalculateValue(int32_t level) const {
    const float l = static_cast<float>(level);
    return _c + ((l * l) * _a + _b * l);
}

void QuadraticProgression::ValidateCoefficients(engine::ValidationContext& context) const {
    context.Require(std::isfinite(_a), "_a", "is a finite number");
    context.Require(std::isfinite(_b), "_b", "is a finite number");
    context.Require(std::isfinite(_c), "_c", "is a finite number");
}

}  // namespace fendrel
