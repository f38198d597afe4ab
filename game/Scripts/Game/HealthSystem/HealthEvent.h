#pragma once
#include "game/Scripts/Game/EntitySystem/ObjectEntity.h"

namespace fendrel {

// One change of a health pool: who made it and by how much (damage positive, a heal negative).
struct HealthEvent {
    ObjectEntity SourceObjectEntity;
    float Value = 0.0f;
};

}  // namespace fendrel
