#pragma once
#include "engine/core/Event.h"

namespace fendrel {

// Reports each level's start and end. Its two events are part of the contract for scene data and
// later callers; this game raises neither.
class ILevelInitializer {
public:
    virtual ~ILevelInitializer() = default;
    virtual engine::Event<>& OnInitializationComplete() = 0;
    virtual engine::Event<float>& OnLevelTimerUpdate() = 0;
};

}  // namespace fendrel
