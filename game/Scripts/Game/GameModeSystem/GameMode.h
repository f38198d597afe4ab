#pragma once
// The game modes a level can be played in; authored and compared by name.
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

enum class GameMode : int32_t {
    Elimination = 0,
    Deathmatch = 1,
    TeamDefence = 2,
    Sniper = 3,
    CollectionFreeForAll = 4,
    CollectionTeam = 5,
    Race = 6,
    BombDefuse = 7,
    Tutorial = 8,
};
ENGINE_ENUM_NAMES(GameMode, Elimination, Deathmatch, TeamDefence, Sniper, CollectionFreeForAll,
                  CollectionTeam, Race, BombDefuse, Tutorial)

}  // namespace fendrel
