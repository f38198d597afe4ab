#pragma once
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

namespace fendrel {

// d + ((L^3 * a + (L * L) * b) + c * L), in that order; L^3 is the power rounded to float once.
class CubicProgression final : public Progression {
public:
    float A() const { return _a; }
    float B() const { return _b; }
    float C() const { return _c; }
    float D() const { return _d; }

protected:
    float CalculateValue(int32_t level) const override;
    void ValidateCoefficients(engine::ValidationContext& context) const override;

private:
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    float _d = 0.0f;
    ENGINE_SETTINGS_FIELDS_BASE(CubicProgression, Progression, _a, _b, _c, _d)
};

}  // namespace fendrel
