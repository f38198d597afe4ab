/*
 * Converts the saved record to JSON and back, and repairs what was read. FromJson fills the record
 * first and then runs the two Conform steps over the result, so they work on values that already
 * have the right types. Each repair is logged and counted, and SaveLoadService keeps a copy of the
 * file when the count is not zero.
 */
#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"

#include "engine/assets/RecordJson.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace fendrel {

namespace {

constexpr const char* kRoot = "PersistentData";

// Amounts as every slot change keeps them: the maximum is not negative and the count lies within it.
size_t ConformSlots(InventoriesDatas& inventories) {
    size_t changed = 0;
    for (size_t i = 0; i < inventories.InventoryDatas.size(); ++i) {
        RecordList<InventorySlotData>& slots = inventories.InventoryDatas[i].SlotsDatas;
        for (size_t k = 0; k < slots.size(); ++k) {
            InventorySlotData& slot = slots[k];
            // The maximum is settled first because clamp needs an upper bound that is not below
            // the lower one. A stored 7 of at most 5 becomes 5 of 5, and 3 of at most -2 becomes 0
            // of 0.
            const int64_t max = std::max<int64_t>(slot.MaxAmount, 0);
            const int64_t current = std::clamp<int64_t>(slot.CurrentAmount, 0, max);
            if (max == slot.MaxAmount && current == slot.CurrentAmount) {
                continue;
            }
            // Logged before the assignments below, so the message still shows the stored amounts.
            engine::Log::Error(
                "Error. Saved {}.InventoriesDatas.InventoryDatas[{}].SlotsDatas[{}] holds {} of at most {}; "
                "kept as {} of at most {}",
                kRoot, i, k, slot.CurrentAmount, slot.MaxAmount, current, max);
            slot.MaxAmount = max;
            slot.CurrentAmount = current;
            // Counts slots, not amounts: a slot with both amounts changed adds one.
            ++changed;
        }
    }
    return changed;
}

// One aircraft flies at a time: the first equipped record keeps the mark.
size_t ConformEquippedAircraft(AircraftDatas& aircraft) {
    size_t changed = 0;
    bool seen = false;
    for (size_t i = 0; i < aircraft.AircraftDataList.size(); ++i) {
        AircraftData& record = aircraft.AircraftDataList[i];
        if (!record.IsEquipped) {
            continue;
        }
        // Marks of yes, no, yes, yes end as yes, no, no, no, with 2 changes counted.
        if (seen) {
            engine::Log::Error(
                "Error. Saved {}.AircraftDatas.AircraftDataList[{}] ('{}') is equipped beside an earlier "
                "aircraft; only the first stays equipped",
                kRoot, i, record.Id);
            record.IsEquipped = false;
            ++changed;
        }
        seen = true;
    }
    return changed;
}

}  // namespace

std::string PersistentDataSerializer::ToJson(const PersistentData& data) {
    return engine::RecordToJson(data);
}

PersistentDataSerializer::Reading PersistentDataSerializer::FromJson(std::string_view json,
                                                                     PersistentData& data) {
    const engine::RecordReading read = engine::RecordFromJson(json, data, kRoot);
    Reading reading{read.isObject, read.refused.size()};
    // Leaves before the repairs, so text that is no object does not alter the record.
    if (!read.isObject) {
        return reading;
    }
    for (const engine::RecordRefusal& refusal : read.refused) {
        engine::Log::Error("Error. Saved {}: {}; the default is kept", refusal.path, refusal.what);
    }
    reading.refusedValues += ConformSlots(data.InventoriesDatas);
    reading.refusedValues += ConformEquippedAircraft(data.AircraftDatas);
    return reading;
}

}  // namespace fendrel
