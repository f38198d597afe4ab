/*
 * Lets loot views run without the real game services behind them. Loot credited through
 * CreditingLootManager ends up in a real Inventory, so a test can check slot amounts, while
 * CountingLootManager changes nothing and only counts calls. The stat, mission and sound fakes
 * answer from public fields or note what was played. Members a test has no use for return null,
 * zero or an empty list, and the events are never raised from in here, so a test that needs one
 * must invoke it itself.
 */
#pragma once
// Fakes of the services the loot views take from their screens: a loot manager that credits the
// main inventory, an Income stat, one mission, and a sound player that notes when it plays.
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace uitest {

using fendrel::AudioClipType;
using fendrel::ChapterSettings;
using fendrel::IChapterManager;
using fendrel::ILootManager;
using fendrel::Inventory;
using fendrel::InventoryItem;
using fendrel::InventorySlot;
using fendrel::ISfxPlayer;
using fendrel::IStatInitializer;
using fendrel::LootBox;
using fendrel::LootEntry;
using fendrel::LootItem;
using fendrel::MissionSettings;
using fendrel::Rarity;
using fendrel::SfxBase;
using fendrel::SfxSettings;
using fendrel::Stat;
using fendrel::StatId;
using fendrel::StatModifier;

// Credits inventory items to the main inventory, as the loot manager does; the run's loot is what
// the test sets.
class CreditingLootManager final : public ILootManager {
public:
    // The fixture's inventory, bound after this is made.
    explicit CreditingLootManager(Inventory* const& inventory) : _inventory(inventory) {}
    // Serves as both the item entries and the temporary loot. Only the test changes it:
    // AddItems(), AddTempLootItem() and ClearTempLootItems() leave it alone.
    std::vector<LootEntry> collected;

    // Both requests share one event, so invoking it reaches the listeners of boxes and of items
    // alike.
    engine::Event<>& OnRequireLootBox() override { return _event; }
    engine::Event<>& OnRequireLootItem() override { return _event; }
    const fendrel::RaritySettings* RaritySettings() const override { return nullptr; }
    const LootEntry* CurrentLootBox() const override { return nullptr; }
    // Hands out the live list, so later changes by the test show through the reference, whereas
    // CurrentTempLootEntries() returns a copy.
    const std::vector<LootEntry>& CurrentLootItemEntries() const override { return collected; }
    std::vector<LootEntry> CurrentLootBoxEntries() const override { return {}; }
    std::vector<LootEntry> CurrentTempLootEntries() const override { return collected; }
    void AddBox(Rarity) override {}
    void AddBox(const LootBox*, Rarity) override {}
    void AddItems(std::vector<LootEntry>) override {}
    void UpgradeCurrentLootBox(float) override {}
    void OpenCurrentLootBox() override {}
    void RequireLootBoxDisplay() override {}
    void RequireLootItemDisplay() override {}
    void AddTempLootItem(const LootItem*, int32_t) override {}
    // The item must not be null, as it is dereferenced for the lookup. When the inventory has no
    // slot for it, the amount is dropped without a word.
    void AddInventoryItem(const InventoryItem* item, int32_t amount) override {
        if (InventorySlot* slot = _inventory->GetInventorySlot(*item)) {
            slot->AddAmount(amount);
        }
    }
    void AddLootItem(const LootItem* item, int32_t amount) override {
        // Loot that is not an inventory item, or a null pointer, fails the cast and credits
        // nothing. The rest takes the same path as AddInventoryItem().
        if (auto* inventoryItem = dynamic_cast<const InventoryItem*>(item)) {
            AddInventoryItem(inventoryItem, amount);
        }
    }
    void ClearTempLootItems() override {}
    // A factor of 1 leaves coin amounts as they are, so expected sums need no scaling.
    float GetCoinProgressMultiplier() const override { return 1; }
    void ResetCoins() override {}

private:
    // A reference to the fixture's pointer, not a copy of it: the pointer may still be null when
    // this object is made and is read anew on each credit. The constructor therefore needs a
    // pointer variable that outlives this object; a temporary such as the result of an address-of
    // would dangle.
    Inventory* const& _inventory;
    engine::Event<> _event;
};

// Writing to income tells no one. A view that redraws on a change hears of it only if the test
// invokes OnStatChanged().
class IncomeStats final : public IStatInitializer {
public:
    float income = 1.0f;
    engine::Event<StatId>& OnStatChanged() override { return _changed; }
    engine::Event<>& OnInitialized() override { return _initialized; }
    void Initialize() override {}
    // Every stat but Income reads as 0; with the default, Income reads as 1.
    float GetStatValue(StatId id) const override { return id == StatId::Income ? income : 0.0f; }
    float GetUpgradeValue(StatId, int32_t) const override { return 0; }
    int32_t GetUpgradeLevel(StatId) const override { return 0; }
    void AddStatModifier(StatId, std::shared_ptr<StatModifier>) override {}
    void AddStatValue(StatId, float, float) override {}
    void SetStatValue(StatId, float, float) override {}
    std::shared_ptr<Stat> GetStat(StatId) override { return nullptr; }
    int32_t CalculateWeaponProgressionLevel() const override { return 0; }

private:
    engine::Event<StatId> _changed;
    engine::Event<> _initialized;
};

// Level, mission and chapter are fixed at 1, and the increment and set calls do not move them. The
// three change events are one and the same object, so invoking it reaches the listeners of all
// three.
class OneMission final : public IChapterManager {
public:
    // Borrowed from the test; while it is null, even mission 1 has no settings.
    const MissionSettings* mission = nullptr;
    int32_t CurrentGlobalLevelNumber() const override { return 1; }
    int32_t CurrentMissionNumber() const override { return 1; }
    int32_t CurrentChapterNumber() const override { return 1; }
    const ChapterSettings* CurrentChapterSetting() const override { return nullptr; }
    engine::Event<>& OnLevelChanged() override { return _event; }
    engine::Event<>& OnMissionChanged() override { return _event; }
    engine::Event<>& OnChapterChanged() override { return _event; }
    void IncrementLevel() override {}
    void IncrementMission() override {}
    void IncrementChapter() override {}
    void SetLevel(int32_t) override {}
    void SetMission(int32_t) override {}
    void SetChapter(int32_t) override {}
    const ChapterSettings* GetChapterSetting(int32_t) const override { return nullptr; }
    const MissionSettings* GetMissionSettings(int32_t number) const override {
        // Asking for mission 2 gives null, so views also meet the case of no further mission.
        return number == 1 ? mission : nullptr;
    }
    void UpdateSkybox() override {}

private:
    engine::Event<> _event;
};

// Notes each sound with the moment it was asked for, so a test can check the spacing between
// sounds as well as their order.
class TimedSfx final : public ISfxPlayer {
public:
    std::vector<std::pair<const SfxSettings*, double>> played;
    void Initialize() override {}
    engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfx, engine::Vector3) override {
        // Unscaled time keeps the gaps comparable when the game's time scale is changed. The task
        // gives null, as no sound object exists.
        played.emplace_back(sfx, engine::Time::UnscaledTime());
        co_return nullptr;
    }
    engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfx, engine::Vector3 at,
                                   engine::CancellationToken) override {
        // Forwards to the overload above so that one request is noted once. The token is ignored:
        // a cancelled request is still noted.
        return PlaySfx(sfx, at);
    }
    void PlayUISfx(AudioClipType, float) override {}
};

// Counts the loot-box calls; the granted rows are what the test sets.
class CountingLootManager final : public ILootManager {
public:
    // Counts the calls only; the amount passed to UpgradeCurrentLootBox() is not kept.
    int upgrades = 0;
    int opens = 0;
    int boxesAsked = 0;
    // Returned as the item entries whether or not a box was opened, so the test sets it before the
    // view reads it. Unlike the crediting manager, the temporary loot stays empty.
    std::vector<LootEntry> granted;

    engine::Event<>& OnRequireLootBox() override { return _event; }
    engine::Event<>& OnRequireLootItem() override { return _event; }
    const fendrel::RaritySettings* RaritySettings() const override { return nullptr; }
    const LootEntry* CurrentLootBox() const override { return nullptr; }
    const std::vector<LootEntry>& CurrentLootItemEntries() const override { return granted; }
    std::vector<LootEntry> CurrentLootBoxEntries() const override { return {}; }
    std::vector<LootEntry> CurrentTempLootEntries() const override { return {}; }
    void AddBox(Rarity) override {}
    void AddBox(const LootBox*, Rarity) override {}
    void AddItems(std::vector<LootEntry>) override {}
    void UpgradeCurrentLootBox(float) override { ++upgrades; }
    void OpenCurrentLootBox() override { ++opens; }
    void RequireLootBoxDisplay() override { ++boxesAsked; }
    void RequireLootItemDisplay() override {}
    void AddTempLootItem(const LootItem*, int32_t) override {}
    void AddInventoryItem(const InventoryItem*, int32_t) override {}
    void AddLootItem(const LootItem*, int32_t) override {}
    void ClearTempLootItems() override {}
    float GetCoinProgressMultiplier() const override { return 1; }
    void ResetCoins() override {}

private:
    engine::Event<> _event;
};

// For views that need a sound player where sound is not checked: nothing is noted, and both tasks
// finish with null.
class SilentSfx final : public ISfxPlayer {
public:
    void Initialize() override {}
    engine::Task<SfxBase*> PlaySfx(const SfxSettings*, engine::Vector3) override { co_return nullptr; }
    engine::Task<SfxBase*> PlaySfx(const SfxSettings*, engine::Vector3, engine::CancellationToken) override {
        co_return nullptr;
    }
    void PlayUISfx(AudioClipType, float) override {}
};

}  // namespace uitest
