/*
 * Evaluates a straight line in the level and checks that both coefficients are finite.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/LinearProgression.h"

#include <cmath>

namespace fendrel {

// With a = 2.5 and b = 10, level 4 gives 20.
float LinearProgression::CalculateValue(int32_t level) const {
    const float l = static_cast<float>(level);
    return _a * l + _b;
}

void LinearProgression::ValidateCoefficients(engine::ValidationContext& context) const {
    context.Require(std::isfinite(_a), "_a", "is a finite number");
    context.Require(std::isfinite(_b), "_b", "is a finite number");
}

}  // namespace fendrel
