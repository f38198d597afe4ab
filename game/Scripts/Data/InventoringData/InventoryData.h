/*
 * Pairs an inventory's id with its slot records, held in a RecordList so that references to slots
 * survive later appends at the back.
 */
#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/InventoringData/InventorySlotData.h"
#include "game/Scripts/Data/RecordList.h"

#include <string>
#include <utility>

namespace fendrel {

// One saved inventory with its slots.
struct InventoryData {
    std::string Id;
    RecordList<InventorySlotData> SlotsDatas;

    InventoryData() = default;
    explicit InventoryData(std::string id) : Id(std::move(id)) {}

    ENGINE_SETTINGS_FIELDS(InventoryData, Id, SlotsDatas)
};

}  // namespace fendrel
