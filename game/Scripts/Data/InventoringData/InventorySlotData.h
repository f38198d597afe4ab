#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace fendrel {

// One saved inventory slot. The inventory writes amounts through to it.
struct InventorySlotData {
    std::string Id;
    int64_t CurrentAmount = 0;
    int64_t MaxAmount = std::numeric_limits<int64_t>::max();

    InventorySlotData() = default;
    InventorySlotData(std::string id, int64_t currentAmount, int64_t maxAmount)
        : Id(std::move(id)), CurrentAmount(currentAmount), MaxAmount(maxAmount) {}

    ENGINE_SETTINGS_FIELDS(InventorySlotData, Id, CurrentAmount, MaxAmount)
};

}  // namespace fendrel
