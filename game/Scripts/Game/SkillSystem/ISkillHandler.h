#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/SkillSystem/SkillSlot.h"

#include <cstdint>
#include <vector>

namespace fendrel {

// The skills of a flight as the HUD reads them: the slots and the one that activates next.
class ISkillHandler {
public:
    virtual ~ISkillHandler() = default;
    virtual engine::Event<>& OnSkillsUpdated() = 0;
    virtual const std::vector<SkillSlot>& SkillSlots() const = 0;
    virtual int32_t CurrentSkillIndex() const = 0;
};

}  // namespace fendrel
