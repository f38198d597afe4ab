/*
 * Holds the coefficients of a quadratic progression. At level 0 the formula gives c alone; levels
 * in the inherited table bypass it. The order of the sum matters because float additions round at
 * each step.
 */
#pragma once
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

namespace fendrel {

// c + ((L * L) * a + b * L), in that order.
class QuadraticProgression final : public Progression {
public:
    float A() const { return _a; }
    float B() const { return _b; }
    float C() const { return _c; }

protected:
    float CalculateValue(int32_t level) const override;
    void ValidateCoefficients(engine::ValidationContext& context) const override;

private:
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    ENGINE_SETTINGS_FIELDS_BASE(QuadraticProgression, Progression, _a, _b, _c)
};

}  // namespace fendrel
