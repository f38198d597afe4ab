#pragma once
// How a stat operation applies its value to a stat: replace it, add to it or multiply it.
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

enum class StatModifierType : int32_t {
    Equal = 0,
    Add = 1,
    Multiply = 2,
};
ENGINE_ENUM_NAMES(StatModifierType, Equal, Add, Multiply)

}  // namespace fendrel
