#pragma once
// The project-wide loot service. Queue, current box and tally live for the run and are not saved;
// granted items go into the saved inventory, and the record is written after every grant.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/LootBox.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace fendrel {

class LootManager final : public engine::Component, public ILootManager {
public:
    void Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory);

    // Scene data.
    void SetRaritySettings(const fendrel::RaritySettings* settings) { _raritySettings = settings; }
    void SetBaseLootBox(const LootBox* box) { _baseLootBox = box; }
    void SetCoinItem(const InventoryItem* coin) { _coinItem = coin; }
    void SetCoinProgressions(const Progression* chapter, const Progression* mission) {
        _chapterCoinProgression = chapter;
        _missionCoinProgression = mission;
    }

    engine::Event<>& OnRequireLootBox() override { return _onRequireLootBox; }
    engine::Event<>& OnRequireLootItem() override { return _onRequireLootItem; }
    const fendrel::RaritySettings* RaritySettings() const override { return _raritySettings; }
    const LootEntry* CurrentLootBox() const override { return _currentLootBox ? &*_currentLootBox : nullptr; }
    const std::vector<LootEntry>& CurrentLootItemEntries() const override { return _lootItemEntries; }
    std::vector<LootEntry> CurrentLootBoxEntries() const override;
    std::vector<LootEntry> CurrentTempLootEntries() const override;

    void AddBox(Rarity rarity) override;
    void AddBox(const LootBox* lootBox, Rarity rarity) override;
    void AddItems(std::vector<LootEntry> items) override;
    void UpgradeCurrentLootBox(float chanceBonus) override;
    void OpenCurrentLootBox() override;
    void RequireLootBoxDisplay() override;
    void RequireLootItemDisplay() override;
    void AddTempLootItem(const LootItem* lootItem, int32_t amount) override;
    void AddInventoryItem(const InventoryItem* item, int32_t amount) override;
    void AddLootItem(const LootItem* item, int32_t amount) override;
    void ClearTempLootItems() override;
    float GetCoinProgressMultiplier() const override;
    void ResetCoins() override;

private:
    const fendrel::RaritySettings* _raritySettings = nullptr;
    const LootBox* _baseLootBox = nullptr;
    const InventoryItem* _coinItem = nullptr;
    const Progression* _chapterCoinProgression = nullptr;
    const Progression* _missionCoinProgression = nullptr;
    engine::Event<> _onRequireLootBox;
    engine::Event<> _onRequireLootItem;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    std::deque<LootEntry> _lootBoxesEntries;
    std::optional<LootEntry> _currentLootBox;
    std::vector<LootEntry> _lootItemEntries;
    // The run's tally by item id, in the order ids were first added. Room for more kinds than the
    // levels drop (coins and gems), so a pick-up never grows it.
    static constexpr size_t kTallyKinds = 8;
    std::vector<LootEntry> _tempLootItems;

    ENGINE_SETTINGS_FIELDS(LootManager, _raritySettings, _baseLootBox, _coinItem, _chapterCoinProgression,
                           _missionCoinProgression)
};

}  // namespace fendrel
