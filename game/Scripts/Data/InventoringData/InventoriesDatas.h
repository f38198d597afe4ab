#pragma once
#include "game/Scripts/Data/InventoringData/InventoryData.h"
#include "game/Scripts/Data/RecordList.h"

namespace fendrel {

struct InventoriesDatas {
    RecordList<InventoryData> InventoryDatas;
};

} // namespace fendrel
