/*
 * Queues loot boxes, raises the shown box's rarity on taps and turns it into items paid into the
 * main inventory. A box moves from the queue to the current slot in RequireLootBoxDisplay, may be
 * upgraded there, and leaves in OpenCurrentLootBox, which pays through AddItems and then announces
 * the paid list. Upgrading or opening without a current box does nothing, so a display request has
 * to come first. The run's tally stands apart: adding to it pays nothing into the inventory.
 */
#include "game/Scripts/Game/LootSystem/LootManager.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"

#include <algorithm>

namespace fendrel {

void LootManager::Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _tempLootItems.reserve(kTallyKinds);
}

std::vector<LootEntry> LootManager::CurrentLootBoxEntries() const {
    return {_lootBoxesEntries.begin(), _lootBoxesEntries.end()};
}

std::vector<LootEntry> LootManager::CurrentTempLootEntries() const {
    return _tempLootItems;
}

void LootManager::AddBox(Rarity rarity) {
    AddBox(_baseLootBox, rarity);
}

void LootManager::AddBox(const LootBox* lootBox, Rarity rarity) {
    _lootBoxesEntries.emplace_back(lootBox, rarity, 1);
}

void LootManager::AddItems(std::vector<LootEntry> items) {
    if (items.empty()) {
        return;
    }
    // Replaces the previous grant's list rather than adding to it, so the item display shows one
    // grant at a time.
    _lootItemEntries = std::move(items);
    const float multiplier = GetCoinProgressMultiplier();
    for (LootEntry& entry : _lootItemEntries) {
        const auto* item = dynamic_cast<const InventoryItem*>(entry.Item);
        if (item == nullptr) {
            continue;  // a box inside a box pays nothing and stays listed
        }
        int32_t amount = entry.Amount;
        if (_coinItem != nullptr && item->Id() == _coinItem->Id()) {
            // Coins are scaled and rounded down: 5 coins at a multiplier of 1.5 give 7.5 and pay
            // 7. Other items keep their authored amount.
            amount = engine::Mathf::FloorToInt(multiplier * static_cast<float>(amount));
            entry.Amount = amount;  // the display shows what was paid
        }
        if (_mainInventory != nullptr) {
            _mainInventory->AddItem(ItemTransfer(item, amount));
        }
    }
    // One save after the loop covers the whole list.
    if (_saveLoadService != nullptr) {
        _saveLoadService->Save();
    }
}

void LootManager::UpgradeCurrentLootBox(float chanceBonus) {
    // A tap can arrive while no box is shown (the pop-up closing): nothing to raise then.
    if (!_currentLootBox) {
        return;
    }
    if (_raritySettings == nullptr) {
        engine::Log::Error("Error. LootManager has no RaritySettings; the box keeps its rarity");
        return;
    }
    const Rarity current = _currentLootBox->Rarity;
    // One step up the scale, held at the top: a Chromatic box still rolls, but winning leaves it
    // Chromatic.
    const Rarity next = current >= Rarity::Chromatic ? Rarity::Chromatic
                                                     : static_cast<Rarity>(static_cast<int32_t>(current) + 1);
    const float roll = engine::DefaultRandom().Range(0.0f, 100.0f);
    // The chance belongs to the rarity being reached, not the present one. With a chance of 30 and
    // a bonus of 5, a roll of 35 or less raises the box; a higher one leaves it for the next tap.
    if (roll <= _raritySettings->GetRarityInfo(next).Chance + chanceBonus) {
        _currentLootBox->Rarity = next;
    }
}

void LootManager::OpenCurrentLootBox() {
    if (!_currentLootBox) {
        return;
    }
    if (const auto* box = dynamic_cast<const LootBox*>(_currentLootBox->Item)) {
        const LootContainer* const* container = box->LootItems().Find(_currentLootBox->Rarity);
        // Two different gaps end in the error below: no entry for this rarity, or an entry whose
        // container is null.
        if (container != nullptr && *container != nullptr) {
            // Copies: the authored amounts stay as they are, so every opening multiplies them afresh.
            AddItems((*container)->Items());
            RequireLootItemDisplay();
        } else {
            engine::Log::Error("Error. LootBox '{}' has no container for rarity {}", box->Id(),
                               RarityName(_currentLootBox->Rarity));
        }
    }
    // The box is gone whether or not it paid (a non-box entry grants nothing).
    _currentLootBox.reset();
}

void LootManager::RequireLootBoxDisplay() {
    // A box shown but not opened is shown again before anything else leaves the queue.
    if (!_currentLootBox && !_lootBoxesEntries.empty()) {
        // Copied out before pop_front destroys the queued entry. Boxes are shown in the order they
        // were added.
        _currentLootBox = _lootBoxesEntries.front();
        _lootBoxesEntries.pop_front();
    }
    if (_currentLootBox) {
        _onRequireLootBox.Invoke();
    }
}

void LootManager::RequireLootItemDisplay() {
    if (!_lootItemEntries.empty()) {
        _onRequireLootItem.Invoke();
    }
}

void LootManager::AddTempLootItem(const LootItem* lootItem, int32_t amount) {
    if (lootItem == nullptr) {
        engine::Log::Error("Error. AddTempLootItem got no item");
        return;
    }
    // A run tallies a handful of kinds: a look along the list, which (unlike an index) takes no
    // memory when a kind is first picked up.
    const auto same = std::find_if(_tempLootItems.begin(), _tempLootItems.end(), [&](const LootEntry& entry) {
        return entry.Item != nullptr && entry.Item->Id() == lootItem->Id();
    });
    if (same != _tempLootItems.end()) {
        // Summed in 64 bits and then clamped, so 2147483640 plus 100 stops at 2147483647 instead
        // of overflowing.
        same->Amount = engine::SaturateCast<int32_t>(static_cast<int64_t>(same->Amount) + amount);
        return;
    }
    _tempLootItems.emplace_back(lootItem, Rarity::Common, amount);
}

// Adds straight to the item's slot. Unlike AddItems, it applies no coin multiplier, leaves the
// display list alone and does not call Save itself.
void LootManager::AddInventoryItem(const InventoryItem* item, int32_t amount) {
    if (item == nullptr || _mainInventory == nullptr) {
        engine::Log::Error("Error. AddInventoryItem without an item or an inventory");
        return;
    }
    InventorySlot* slot = _mainInventory->GetInventorySlot(*item);
    if (slot == nullptr) {
        engine::Log::Error("Error. The main inventory has no slot for item {}", item->Id());
        return;
    }
    slot->AddAmount(amount);
}

void LootManager::AddLootItem(const LootItem* item, int32_t amount) {
    // The cast gives null for a null item and for loot that is not an inventory item, such as a
    // box; both are ignored without a log line.
    if (const auto* inventoryItem = dynamic_cast<const InventoryItem*>(item)) {
        AddInventoryItem(inventoryItem, amount);
    }
}

void LootManager::ClearTempLootItems() {
    _tempLootItems.clear();
}

float LootManager::GetCoinProgressMultiplier() const {
    if (_saveLoadService == nullptr) {
        return 0.0f;
    }
    const ProgressData& progress = _saveLoadService->PersistentData().ProgressData;
    const float chapter = _chapterCoinProgression != nullptr
                              ? _chapterCoinProgression->GetProgressionValue(progress.Chapter)
                              : 0.0f;
    const float mission = _missionCoinProgression != nullptr
                              ? _missionCoinProgression->GetProgressionValue(progress.Mission)
                              : 0.0f;
    // The two parts are added, not multiplied: 1.5 for the chapter and 0.25 for the mission give
    // 1.75. An unset progression counts as 0, and with both unset coin grants pay 0.
    return chapter + mission;
}

void LootManager::ResetCoins() {
    if (_coinItem == nullptr || _mainInventory == nullptr) {
        return;
    }
    if (InventorySlot* slot = _mainInventory->GetInventorySlot(*_coinItem)) {
        slot->Clear(true);
    }
}

}  // namespace fendrel
