#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

// The rarity scale. Values start at 1: a default-initialised rarity (0) names none.
enum class Rarity : int32_t {
    Common = 1,
    Rare = 2,
    SuperRare = 3,
    Epic = 4,
    Mythic = 5,
    Legendary = 6,
    Chromatic = 7,
};
ENGINE_ENUM_NAMES(Rarity, Common, Rare, SuperRare, Epic, Mythic, Legendary, Chromatic)

inline constexpr Rarity AllRarities[] = {Rarity::Common, Rarity::Rare,      Rarity::SuperRare, Rarity::Epic,
                                         Rarity::Mythic, Rarity::Legendary, Rarity::Chromatic};

// "Common" .. "Chromatic"; the number for a value outside the scale.
const char* RarityName(Rarity rarity);

}  // namespace fendrel
