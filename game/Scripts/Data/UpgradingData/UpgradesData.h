#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/RecordList.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"

namespace fendrel {

// Every game upgrade's saved state, in the order records were added. Field names are the stored keys.
struct UpgradesData {
    RecordList<UpgradeData> UpgradeDatas;

    ENGINE_SETTINGS_FIELDS(UpgradesData, UpgradeDatas)
};

}  // namespace fendrel
