#pragma once
#include "game/Scripts/Game/EntitySystem/ObjectEntity.h"

namespace fendrel {

// One change of an energy pool: who made it and by how much.
struct EnergyEvent {
    ObjectEntity SourceObjectEntity;
    float Value = 0.0f;
};

}  // namespace fendrel
