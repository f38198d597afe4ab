#pragma once
#include "game/Scripts/Game/EntitySystem/EntityType.h"

#include <cstdint>
#include <string>

namespace fendrel {

// The source of a health or energy change.
struct ObjectEntity {
    fendrel::EntityType EntityType = fendrel::EntityType::Undefined;
    bool IsHeavy = false;
    std::string Id;
    int32_t Team = 0;
};

}  // namespace fendrel
