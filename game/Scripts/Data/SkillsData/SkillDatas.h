#pragma once
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/SkillsData/SkillData.h"

namespace fendrel {

struct SkillDatas {
    RecordList<SkillData> SkillDataList;
};

} // namespace fendrel
