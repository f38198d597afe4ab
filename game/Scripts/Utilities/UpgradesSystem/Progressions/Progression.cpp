/*
 * Looks a level up in the override table first and falls back to the subclass's formula.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <cmath>
#include <string>

namespace fendrel {

float Progression::GetProgressionValue(int32_t level) const {
    // Tests the pointer and not the number, so an override of 0 still beats the formula.
    if (const float* value = _valueForLevels.Find(level)) {
        return *value;
    }
    return CalculateValue(level);
}

// Last means authored order, not the highest level: pairs 10 -> 5, 3 -> 7 give 7.
float Progression::LastValueForLevel() const {
    float last = 0.0f;
    for (const auto& pair : _valueForLevels) {
        last = pair.Value;
    }
    return last;
}

void Progression::Validate(engine::ValidationContext& context) const {
    context.Require(!_valueForLevels.KeyCollision(), "_valueForLevels", "each level is listed once");
    for (const auto& pair : _valueForLevels) {
        context.Require(std::isfinite(pair.Value), "_valueForLevels",
                        "the value for level " + std::to_string(pair.Key) + " is a finite number");
    }
    ValidateCoefficients(context);
}

}  // namespace fendrel
