#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class InventoryItem;
class LootBox;
class LootItem;
class RaritySettings;

// Loot boxes (queued, shown one at a time, raised by taps, opened into the inventory) and the
// tally of what the current run collected.
class ILootManager {
public:
    virtual ~ILootManager() = default;

    // A loot box should be shown.
    virtual engine::Event<>& OnRequireLootBox() = 0;
    // The items just granted should be shown.
    virtual engine::Event<>& OnRequireLootItem() = 0;
    virtual const fendrel::RaritySettings* RaritySettings() const = 0;
    // The entry being shown, or null.
    virtual const LootEntry* CurrentLootBox() const = 0;
    // The entries granted last.
    virtual const std::vector<LootEntry>& CurrentLootItemEntries() const = 0;
    // The queue.
    virtual std::vector<LootEntry> CurrentLootBoxEntries() const = 0;
    // The run's tally, in the order items were first collected.
    virtual std::vector<LootEntry> CurrentTempLootEntries() const = 0;

    // Queues the base box with this rarity.
    virtual void AddBox(Rarity rarity) = 0;
    virtual void AddBox(const LootBox* lootBox, Rarity rarity) = 0;
    // Grants the entries (coins times the progress multiplier) and saves.
    virtual void AddItems(std::vector<LootEntry> items) = 0;
    // One tap's chance to raise the current box's rarity.
    virtual void UpgradeCurrentLootBox(float chanceBonus) = 0;
    virtual void OpenCurrentLootBox() = 0;
    virtual void RequireLootBoxDisplay() = 0;
    virtual void RequireLootItemDisplay() = 0;
    // Counts an item into the run's tally.
    virtual void AddTempLootItem(const LootItem* lootItem, int32_t amount) = 0;
    virtual void AddInventoryItem(const InventoryItem* item, int32_t amount) = 0;
    // Adds to the main inventory when the item is an inventory item.
    virtual void AddLootItem(const LootItem* item, int32_t amount) = 0;
    virtual void ClearTempLootItems() = 0;
    virtual float GetCoinProgressMultiplier() const = 0;
    virtual void ResetCoins() = 0;
};

}  // namespace fendrel
