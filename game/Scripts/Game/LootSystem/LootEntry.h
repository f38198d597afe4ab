#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Game/LootSystem/LootItem.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"

#include <cstdint>

namespace fendrel {

// One loot line: an item with a rarity and an amount. Used by loot boxes, mission rewards and the
// run's tally.
struct LootEntry {
    const LootItem* Item = nullptr;
    fendrel::Rarity Rarity{};
    int32_t Amount = 0;

    LootEntry() = default;
    LootEntry(const LootItem* item, fendrel::Rarity rarity, int32_t amount)
        : Item(item), Rarity(rarity), Amount(amount) {}

    ENGINE_SETTINGS_FIELDS(LootEntry, Item, Rarity, Amount)
};

}  // namespace fendrel
