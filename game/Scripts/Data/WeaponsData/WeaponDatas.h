#pragma once
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/WeaponsData/WeaponData.h"

namespace fendrel {

struct WeaponDatas {
    RecordList<WeaponData> WeaponDataList;
};

} // namespace fendrel
