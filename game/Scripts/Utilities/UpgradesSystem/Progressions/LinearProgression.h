/*
 * Holds the coefficients of a straight-line progression: the formula's value is b at level 0 and
 * moves by a with each level, unless the inherited table overrides it.
 */
#pragma once
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

namespace fendrel {

// a * L + b.
class LinearProgression final : public Progression {
public:
    float A() const { return _a; }
    float B() const { return _b; }

protected:
    float CalculateValue(int32_t level) const override;
    void ValidateCoefficients(engine::ValidationContext& context) const override;

private:
    float _a = 0.0f;
    float _b = 0.0f;
    ENGINE_SETTINGS_FIELDS_BASE(LinearProgression, Progression, _a, _b)
};

}  // namespace fendrel
