#pragma once
#include "game/Scripts/Game/SkillSystem/SkillInfo.h"

#include <optional>

namespace fendrel {

// One place of the skill controller: the skill chosen for it, or none.
class SkillSlot {
public:
    const std::optional<fendrel::SkillInfo>& SkillInfo() const { return _skillInfo; }
    bool Empty() const { return !_skillInfo.has_value(); }
    void Equip(const fendrel::SkillInfo& skillInfo) { _skillInfo = skillInfo; }
    void UnEquip() { _skillInfo.reset(); }

private:
    std::optional<fendrel::SkillInfo> _skillInfo;
};

}  // namespace fendrel
