#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/InventoringData/InventoryData.h"
#include "game/Scripts/Data/RecordList.h"

namespace fendrel {

// Every saved inventory, in the order they were added. Field names are the stored keys.
struct InventoriesDatas {
    RecordList<InventoryData> InventoryDatas;

    ENGINE_SETTINGS_FIELDS(InventoriesDatas, InventoryDatas)
};

}  // namespace fendrel
