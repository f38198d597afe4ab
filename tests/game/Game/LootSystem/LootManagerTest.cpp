/*
 * Runs the loot manager against a real inventory, in-memory saves and scripted dice. Boxes go
 * through a fixed order of calls: AddBox queues one, RequireLootBoxDisplay makes it current,
 * UpgradeCurrentLootBox may raise its rarity, and OpenCurrentLootBox grants the contents and
 * clears it. The tests watch that path through the current box, the inventory amounts, the save
 * count and the two display events.
 */
#include "game/Scripts/Game/LootSystem/LootManager.h"

#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"
#include "tests/game/Game/LootSystem/LootContent.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/Support/ScriptedRandom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace fendrel;

namespace {

class LootFixture : public ::testing::Test {
protected:
    // Content is opened before anything is loaded from it, and the inventory has its slots and is
    // initialized before the loot manager receives it. The coin and gem pointers used for the
    // slots are the same ones the tests later look amounts up by.
    LootFixture() {
        content_test::AddLootContent(content);
        content.Open();
        coin = content.Load<InventoryItem>("item_coin");
        gem = content.Load<InventoryItem>("item_gem");
        box = content.Load<LootBox>("box_supply");

        std::vector<InventorySlot> slots;
        slots.emplace_back(coin);
        slots.emplace_back(gem);
        inventory.Construct(save);
        inventory.SetInventoryId("main");
        inventory.SetSlots(std::move(slots));
        inventory.Initialize();

        loot.Construct(save, inventory);
        loot.SetRaritySettings(content.Load<RaritySettings>("rarities"));
        loot.SetBaseLootBox(box);
        loot.SetCoinItem(coin);
        loot.SetCoinProgressions(content.Load<Progression>("prog_coin_chapter"),
                                 content.Load<Progression>("prog_coin_mission"));
        boxShown = loot.OnRequireLootBox().Subscribe([this] { ++boxRequests; });
        itemsShown = loot.OnRequireLootItem().Subscribe([this] { ++itemRequests; });
        // From here on every draw from the default generator comes from the values a test puts in
        // random.floats.
        engine::SetDefaultRandom(&random);
    }
    // The scripted generator is a member and dies with the fixture, so the global pointer to it
    // has to be cleared first.
    ~LootFixture() override { engine::SetDefaultRandom(nullptr); }

    int64_t Coins() { return inventory.GetInventorySlot(*coin)->CurrentAmount(); }
    int64_t Gems() { return inventory.GetInventorySlot(*gem)->CurrentAmount(); }

    // The engine is declared ahead of the game objects because members are built in this order and
    // GameObject::Create runs in their initializers.
    engine::Engine engine;
    content_test::ContentFolder content;
    fendreltest::MemorySaveLoadService save;
    fendreltest::ScriptedRandom random;
    engine::GameObject& go = engine::GameObject::Create("Project");
    Inventory& inventory = go.AddComponent<Inventory>();
    LootManager& loot = go.AddComponent<LootManager>();
    const InventoryItem* coin = nullptr;
    const InventoryItem* gem = nullptr;
    const LootBox* box = nullptr;
    engine::Subscription boxShown;
    engine::Subscription itemsShown;
    int boxRequests = 0;
    int itemRequests = 0;
};

TEST_F(LootFixture, BoxesAreShownAndOpenedInQueueOrder) {
    loot.AddBox(Rarity::Common);
    loot.AddBox(Rarity::Rare);
    loot.AddBox(Rarity::Epic);
    std::vector<Rarity> shown;
    for (int i = 0; i < 3; ++i) {
        // Opening clears the current box, so the next request can move on to the next one in the
        // queue.
        loot.RequireLootBoxDisplay();
        ASSERT_NE(loot.CurrentLootBox(), nullptr);
        shown.push_back(loot.CurrentLootBox()->Rarity);
        EXPECT_EQ(loot.CurrentLootBox()->Item, box);
        loot.OpenCurrentLootBox();
        EXPECT_EQ(loot.CurrentLootBox(), nullptr);
    }
    EXPECT_EQ(shown, (std::vector<Rarity>{Rarity::Common, Rarity::Rare, Rarity::Epic}));
    EXPECT_EQ(boxRequests, 3);
    // An empty queue raises no event, so the count stays at 3.
    loot.RequireLootBoxDisplay();  // nothing left
    EXPECT_EQ(boxRequests, 3);
}

TEST_F(LootFixture, AnUnopenedBoxIsShownAgainBeforeTheQueueMoves) {
    loot.AddBox(Rarity::Common);
    loot.AddBox(Rarity::Epic);
    loot.RequireLootBoxDisplay();
    loot.RequireLootBoxDisplay();  // the Common box was shown but never opened
    ASSERT_NE(loot.CurrentLootBox(), nullptr);
    EXPECT_EQ(loot.CurrentLootBox()->Rarity, Rarity::Common);
    // Only Epic is still waiting: the box on display has already left the queue.
    EXPECT_EQ(loot.CurrentLootBoxEntries().size(), 1u);
    // Showing the same box again raises the event again, so the screen is asked for twice.
    EXPECT_EQ(boxRequests, 2);
}

// One tap: the rarity before it, the number rolled, the bonus passed in and the rarity expected
// after it.
struct TapCase {
    Rarity from;
    float roll;
    float bonus;
    Rarity expected;
};
class LootTaps : public LootFixture, public ::testing::WithParamInterface<TapCase> {};

// The chance that counts is that of the rarity above, not the box's own. Common with a bonus of 10
// rises on a roll up to 30 + 10 = 40, and 40.01 fails. Rare rises only up to SuperRare's 10, so
// 10.5 fails although Rare's own chance is 30.
TEST_P(LootTaps, ARollAtOrBelowChancePlusBonusRaisesTheBox) {
    const auto [from, roll, bonus, expected] = GetParam();
    loot.AddBox(from);
    loot.RequireLootBoxDisplay();
    random.floats = {roll};
    loot.UpgradeCurrentLootBox(bonus);
    EXPECT_EQ(loot.CurrentLootBox()->Rarity, expected);
}

// Rare's chance is 30, every other rarity's 10.
INSTANTIATE_TEST_SUITE_P(Table, LootTaps,
                         ::testing::Values(TapCase{Rarity::Common, 40.0f, 10.0f, Rarity::Rare},
                                           TapCase{Rarity::Common, 40.01f, 10.0f, Rarity::Common},
                                           TapCase{Rarity::Common, 0.0f, 0.0f, Rarity::Rare},
                                           TapCase{Rarity::Rare, 10.0f, 0.0f, Rarity::SuperRare},
                                           TapCase{Rarity::Rare, 10.5f, 0.0f, Rarity::Rare},
                                           // Chromatic is the top: a successful roll leaves it there.
                                           TapCase{Rarity::Chromatic, 0.0f, 0.0f, Rarity::Chromatic}));

TEST_F(LootFixture, TapsAndOpeningsWithoutACurrentBoxDoNothing) {
    // A roll of 0 with a bonus of 100 would raise any box below the top, so only the lack of a
    // current box can explain that nothing happens.
    random.floats = {0.0f};
    loot.UpgradeCurrentLootBox(100.0f);
    loot.OpenCurrentLootBox();
    EXPECT_EQ(loot.CurrentLootBox(), nullptr);
    EXPECT_EQ(itemRequests, 0);
    // Zero also shows that setting up the fixture writes no save.
    EXPECT_EQ(save.saves, 0);
}

// The second opening guards the shared container asset: if the multiplied amount were written back
// into it, the second box would start from 150 and pay 225.
TEST_F(LootFixture, CoinsAreMultipliedAtEveryOpeningFromTheAuthoredAmount) {
    EXPECT_FLOAT_EQ(loot.GetCoinProgressMultiplier(), 1.5f);
    for (int opening = 1; opening <= 2; ++opening) {
        loot.AddBox(Rarity::Common);
        loot.RequireLootBoxDisplay();
        loot.OpenCurrentLootBox();
        ASSERT_EQ(loot.CurrentLootItemEntries().size(), 2u);
        EXPECT_EQ(loot.CurrentLootItemEntries()[0].Amount, 150) << "opening " << opening;  // not 225
        // The multiplier applies to the coin item alone; gems keep their authored 2.
        EXPECT_EQ(loot.CurrentLootItemEntries()[1].Amount, 2);
        EXPECT_EQ(Coins(), 150 * opening);
        EXPECT_EQ(Gems(), 2 * opening);
        EXPECT_EQ(save.saves, opening);  // written after every grant
        EXPECT_EQ(itemRequests, opening);
    }
}

TEST_F(LootFixture, TheRarityReachedByTapsPicksTheContainer) {
    loot.AddBox(Rarity::Common);
    loot.RequireLootBoxDisplay();
    // A roll of 1 is well under Rare's 30, so one tap turns Common into Rare.
    random.floats = {1.0f};
    loot.UpgradeCurrentLootBox(0.0f);
    loot.OpenCurrentLootBox();
    EXPECT_EQ(Coins(), 300);  // Rare pays 200 coins x 1.5
}

TEST_F(LootFixture, AnEntryThatIsNotABoxGrantsNothingAndIsGone) {
    // The entry carries no item at all, yet it is queued and shown like a box; opening it must
    // still clear it, or it would block the queue.
    loot.AddBox(nullptr, Rarity::Common);
    loot.RequireLootBoxDisplay();
    loot.OpenCurrentLootBox();
    EXPECT_EQ(loot.CurrentLootBox(), nullptr);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(itemRequests, 0);
}

// The tally is kept apart from the inventory until it is cleared. Two pick-ups of 7 coins become
// one entry of 14, placed ahead of the gem because the coin came first.
TEST_F(LootFixture, TheRunTallyGroupsByIdInFirstCollectedOrder) {
    EXPECT_TRUE(loot.CurrentTempLootEntries().empty());
    loot.AddTempLootItem(coin, 7);
    loot.AddTempLootItem(coin, 7);
    loot.AddTempLootItem(gem, 1);
    const std::vector<LootEntry> tally = loot.CurrentTempLootEntries();
    ASSERT_EQ(tally.size(), 2u);
    EXPECT_EQ(tally[0].Item, coin);
    EXPECT_EQ(tally[0].Amount, 14);
    EXPECT_EQ(tally[0].Rarity, Rarity::Common);
    EXPECT_EQ(tally[1].Item, gem);
    EXPECT_EQ(tally[1].Amount, 1);
    loot.ClearTempLootItems();
    EXPECT_TRUE(loot.CurrentTempLootEntries().empty());
}

// Amounts added through these helpers are credited as given, without the coin multiplier: 40 stays
// 40, not 60.
TEST_F(LootFixture, InventoryHelpersCreditSlotsAndResetCoins) {
    loot.AddInventoryItem(coin, 40);
    loot.AddLootItem(gem, 3);
    loot.AddLootItem(box, 3);  // not an inventory item: nothing
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Gems(), 3);
    loot.ResetCoins();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Gems(), 3);
}

// The two progressions are added, not multiplied: 2 + 0.7 = 2.7, where a product would give 1.4.
TEST_F(LootFixture, TheMultiplierFollowsTheSavedChapterAndMission) {
    save.PersistentData().ProgressData.Chapter = 3;  // 0.5 * 3 + 0.5 = 2
    save.PersistentData().ProgressData.Mission = 5;  // 0.05 * 5 + 0.45 = 0.7
    EXPECT_FLOAT_EQ(loot.GetCoinProgressMultiplier(), 2.7f);
}

}  // namespace
