#pragma once
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"

namespace fendrel {

struct UpgradesData {
    RecordList<UpgradeData> UpgradeDatas;
};

} // namespace fendrel
