#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/Data/RecordList.h"

namespace fendrel {

// The aircraft collection, in the order records were added.
struct AircraftDatas {
    RecordList<AircraftData> AircraftDataList;

    ENGINE_SETTINGS_FIELDS(AircraftDatas, AircraftDataList)
};

}  // namespace fendrel
