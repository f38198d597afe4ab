#pragma once
// A progression that needs the same value at every level.
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

namespace fendreltest {

class FlatProgression final : public fendrel::Progression {
public:
    explicit FlatProgression(float value) : _value(value) {}

protected:
    float CalculateValue(int32_t) const override { return _value; }
    void ValidateCoefficients(engine::ValidationContext&) const override {}

private:
    float _value;
};

}  // namespace fendreltest
