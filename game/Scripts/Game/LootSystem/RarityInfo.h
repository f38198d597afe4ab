#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Color.h"

#include <vector>

namespace fendrel {

// Per rarity: the percent chance that a tap raises a box to it, and its colours (views paint
// gradients with Gradient[0] and Gradient[1]).
struct RarityInfo {
    float Chance = 0.0f;
    engine::Color Color = engine::Color::White();
    std::vector<engine::Color> Gradient;

    ENGINE_SETTINGS_FIELDS(RarityInfo, Chance, Color, Gradient)
};

}  // namespace fendrel
