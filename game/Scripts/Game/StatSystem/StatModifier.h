#pragma once
#include "game/Scripts/Game/StatSystem/StatModifierType.h"

#include <string>

namespace fendrel {

// One change applied to a stat: added or multiplied into its value and progress. Made empty and
// filled by its creator; a stat keeps the very object it was given.
struct StatModifier {
    std::string Id;
    float Value = 0.0f;
    float ProgressValue = 0.0f;
    StatModifierType ModifierType = StatModifierType::Equal;

    // Same type and values within 0.001; the id and the progress are not compared.
    bool Compare(const StatModifier& other) const;
};

}  // namespace fendrel
