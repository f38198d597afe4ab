/*
 * Evaluates a cubic in the level and checks that its four coefficients are finite.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/CubicProgression.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace fendrel {

// With a = 1, b = 2, c = 3, d = 4, level 2 gives 8 + 8 + 6 + 4 = 26. Regrouping the float sums
// could change the last digits.
float CubicProgression::CalculateValue(int32_t level) const {
    const float l = static_cast<float>(level);
    const float cube = engine::Mathf::Pow(l, 3.0f);
    return _d + ((cube * _a + (l * l) * _b) + _c * l);
}

void CubicProgression::ValidateCoefficients(engine::ValidationContext& context) const {
    context.Require(std::isfinite(_a), "_a", "is a finite number");
    context.Require(std::isfinite(_b), "_b", "is a finite number");
    context.Require(std::isfinite(_c), "_c", "is a finite number");
    context.Require(std::isfinite(_d), "_d", "is a finite number");
}

}  // namespace fendrel
