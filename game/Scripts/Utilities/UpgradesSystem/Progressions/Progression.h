#pragma once
// Progression: a tuning value per level (a price, a reward multiplier, a stat, a threshold) by a
// formula of the subclass, with an authored table that overrides chosen levels. Single precision;
// any level, also 0 or negative, yields a value.
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>

namespace fendrel {

class Progression : public engine::SettingsAsset {
public:
    // The table's value when it holds the level, else the formula's.
    float GetProgressionValue(int32_t level) const;

    const SerializableDictionary<int32_t, float>& ValueForLevels() const { return _valueForLevels; }

    // Every coefficient and override is a finite number, and no level is listed twice.
    void Validate(engine::ValidationContext& context) const override;

protected:
    virtual float CalculateValue(int32_t level) const = 0;
    // The value of the table's last pair, 0 when the table is empty.
    float LastValueForLevel() const;
    // The subclass's coefficients, for the validator.
    virtual void ValidateCoefficients(engine::ValidationContext& context) const = 0;

    SerializableDictionary<int32_t, float> _valueForLevels;
    ENGINE_SETTINGS_FIELDS(Progression, _valueForLevels)
};

}  // namespace fendrel
