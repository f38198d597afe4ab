#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/SkillsData/SkillData.h"

namespace fendrel {

// The skill collection, in the order records were added. Field names are the stored keys.
struct SkillDatas {
    RecordList<SkillData> SkillDataList;

    ENGINE_SETTINGS_FIELDS(SkillDatas, SkillDataList)
};

}  // namespace fendrel
