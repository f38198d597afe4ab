/*
 * Runs upgrades read from JSON settings against an inventory holding a single coin slot and an
 * in-memory save. The fixture writes the settings, opens them, fills the inventory and subscribes
 * to the availability event; each test then initialises the upgrade it needs with the inventory
 * and the save's upgrade list. From there coins added to the slot decide whether the upgrade can
 * be bought, and a purchase takes coins out of the same slot and moves the saved level.
 */
#include "game/Scripts/Utilities/UpgradesSystem/Upgrade.h"

#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "tests/game/Support/ContentFolder.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace fendrel;

namespace {

class UpgradeFixture : public ::testing::Test {
protected:
    UpgradeFixture() {
        content.AddSettings("item_coin", R"({"$type": "InventoryItem", "_id": "item_coin"})");
        content.AddSettings("item_gem", R"({"$type": "InventoryItem", "_id": "item_gem"})");
        // Price 10 * L + 2.5 is a tie at every level: 12.5 -> 12, 22.5 -> 22, 32.5 -> 32 (half to even).
        content.AddSettings("price", R"({"$type": "LinearProgression", "_a": 10, "_b": 2.5,
            "_valueForLevels": [{"Key": 2, "Value": 13.5}]})");
        content.AddSettings("value", R"({"$type": "LinearProgression", "_a": 1.5, "_b": 0})");
        content.AddSettings(
            "upgrade", R"({"$type": "Upgrade", "_id": 7, "_title": "Speed", "_itemToPayWith": "item_coin",
            "_maxLevel": 3, "_priceProgressionFormula": "price", "_valueProgressionFormula": "value"})");
        content.AddSettings("upgrade_gem", R"({"$type": "Upgrade", "_id": 8, "_itemToPayWith": "item_gem",
            "_priceProgressionFormula": "price", "_valueProgressionFormula": "value"})");
        content.Open();
        std::vector<InventorySlot> slots;
        slots.emplace_back(content.Load<InventoryItem>("item_coin"));
        inventory.Construct(save);
        inventory.SetInventoryId("main");
        inventory.SetSlots(std::move(slots));
        inventory.Initialize();
        // Taken only once the slots have been moved into the inventory, because the tests add
        // coins and read the balance through this pointer. It relies on the slot list staying as
        // it is for the rest of the test.
        coins = &inventory.GetAllSlots()[0];
        upgrade = content.Load<Upgrade>("upgrade");
        // Subscribing before any test calls Initialize means that a change raised during
        // initialisation would be counted too; the first test expects none.
        availability = upgrade->AvailabilityChanged.Subscribe([this](Upgrade&) { ++availabilityChanges; });
    }
    // The body runs before the members are destroyed, so the upgrade lets go while the inventory
    // and the save still exist. The gem test never initialises this upgrade, so DeInitialize has
    // to cope with that as well.
    ~UpgradeFixture() override { upgrade->DeInitialize(); }

    // Members are initialised in this order, so the engine exists before the game object below is
    // created, and it is destroyed after the members that follow it.
    engine::Engine engine;
    content_test::ContentFolder content;
    fendreltest::MemorySaveLoadService save;
    engine::GameObject& go = engine::GameObject::Create("Inventory");
    Inventory& inventory = go.AddComponent<Inventory>();
    InventorySlot* coins = nullptr;
    Upgrade* upgrade = nullptr;
    engine::Subscription availability;
    int availabilityChanges = 0;
};

TEST_F(UpgradeFixture, InitialisingAddsItsRecordAndPricesHalfToEven) {
    upgrade->Initialize(inventory, save.PersistentData().UpgradesData);
    // An assertion, not an expectation, because the next line indexes the first record.
    ASSERT_EQ(save.PersistentData().UpgradesData.UpgradeDatas.size(), 1u);
    EXPECT_EQ(save.PersistentData().UpgradesData.UpgradeDatas[0].Id, "7");
    EXPECT_EQ(upgrade->CurrentLevel(), 1);
    EXPECT_EQ(upgrade->CurrentPrice(), 12);  // 12.5
    EXPECT_FLOAT_EQ(upgrade->CurrentValue(), 1.5f);
    EXPECT_FALSE(upgrade->CanBeBought());
    EXPECT_EQ(availabilityChanges, 0);
}

TEST_F(UpgradeFixture, AvailabilityFollowsThePaySlotAndIsRaisedOnlyOnAChange) {
    upgrade->Initialize(inventory, save.PersistentData().UpgradesData);
    // 11 coins are one short of the level 1 price of 12; the next coin tips it over.
    coins->AddAmount(11);
    EXPECT_FALSE(upgrade->CanBeBought());
    coins->AddAmount(1);
    EXPECT_TRUE(upgrade->CanBeBought());
    // At 112 coins the upgrade is still affordable, so the count must stay at 1.
    coins->AddAmount(100);
    EXPECT_EQ(availabilityChanges, 1);
}

TEST_F(UpgradeFixture, BuyingUpToTheMaximumPaysThePriceOfTheLevelLeft) {
    upgrade->Initialize(inventory, save.PersistentData().UpgradesData);
    int increments = 0;
    auto sub = upgrade->LevelIncremented.Subscribe([&](Upgrade&) { ++increments; });
    coins->AddAmount(100);
    upgrade->IncrementLevel();  // pays 12 (level 1)
    EXPECT_EQ(coins->CurrentAmount(), 88);
    // Level 2 has its own entry in the table, which replaces the formula's 22.5. 13.5 is again a
    // tie, and the even neighbour is 14.
    EXPECT_EQ(upgrade->CurrentPrice(), 14);  // the table's 13.5 -> 14
    upgrade->IncrementLevel();               // pays 14, reaches the maximum 3
    EXPECT_EQ(coins->CurrentAmount(), 74);
    EXPECT_EQ(upgrade->CurrentLevel(), 3);
    EXPECT_TRUE(upgrade->IsMaxed());
    EXPECT_FALSE(upgrade->CanBeBought());
    // At the maximum both the paid and the free increment do nothing: no coins leave the slot and
    // no third event is raised.
    upgrade->IncrementLevel();
    upgrade->IncrementLevelForFree();
    EXPECT_EQ(upgrade->CurrentLevel(), 3);
    EXPECT_EQ(coins->CurrentAmount(), 74);
    EXPECT_EQ(increments, 2);
    EXPECT_EQ(save.PersistentData().UpgradesData.UpgradeDatas[0].Level, 3);
}

TEST_F(UpgradeFixture, WithoutAPaySlotItShowsItsValuesButCannotBeBought) {
    Upgrade* gemUpgrade = content.Load<Upgrade>("upgrade_gem");
    gemUpgrade->Initialize(inventory, save.PersistentData().UpgradesData);
    EXPECT_EQ(gemUpgrade->CurrentPrice(), 12);
    EXPECT_FALSE(gemUpgrade->CanBeBought());
    gemUpgrade->IncrementLevel();
    EXPECT_EQ(gemUpgrade->CurrentLevel(), 1);
    gemUpgrade->IncrementLevelForFree();
    EXPECT_EQ(gemUpgrade->CurrentLevel(), 2);
    // The fixture's destructor covers only its own upgrade, so this one has to be released here.
    gemUpgrade->DeInitialize();
}

}  // namespace
