#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/WeaponsData/WeaponData.h"

namespace fendrel {

// The weapon collection, in the order records were added. Field names are the stored keys.
struct WeaponDatas {
    RecordList<WeaponData> WeaponDataList;

    ENGINE_SETTINGS_FIELDS(WeaponDatas, WeaponDataList)
};

}  // namespace fendrel
