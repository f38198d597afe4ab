// The main inventory and its slots, with items read from JSON as content authors them.
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"
#include "tests/game/Support/ContentFolder.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace fendrel;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// A slot bound to a record, with its events recorded.
struct SlotProbe {
    // The record is declared before the slot that writes into it, and the subscription last, so
    // members go in the reverse order: the subscription first and the record after the slot. The
    // callback holds this object's address, so a probe must not be copied or moved.
    InventoryData data{"main"};
    std::vector<int64_t> amounts;
    InventorySlot slot;
    engine::Subscription subscription;

    SlotProbe(const InventoryItem* item, int64_t current, int64_t max) : slot(item, max, current) {
        // Binding to an empty record adds an entry for the item, which the tests read as
        // SlotsDatas.front(). The subscription follows afterwards, so the list holds only what a
        // test itself causes.
        slot.LoadData(data);
        subscription = slot.AmountChanged.Subscribe([this](int64_t amount) { amounts.push_back(amount); });
    }
};

// Gives each test an engine, a save kept in memory and three items loaded from JSON. The coin and
// its copy share an id but are two objects, which lets the tests tell a comparison by id from one
// by address. The item pointers come from the content folder and are not deleted here.
class InventoryFixture : public ::testing::Test {
protected:
    InventoryFixture() {
        content.AddSettings("item_coin", R"({"$type": "InventoryItem", "_id": "item_coin"})");
        content.AddSettings("item_gem", R"({"$type": "InventoryItem", "_id": "item_gem"})");
        // Another asset object that claims the coin's id.
        content.AddSettings("item_coin_copy", R"({"$type": "InventoryItem", "_id": "item_coin"})");
        content.Open();
        coin = content.Load<InventoryItem>("item_coin");
        gem = content.Load<InventoryItem>("item_gem");
        coinCopy = content.Load<InventoryItem>("item_coin_copy");
    }

    // Returns the inventory before Initialize, which the test must call itself. That leaves room
    // to subscribe to a slot or to prepare saved data first. The save service and the id are set
    // beforehand because Initialize ties the slots to the saved record with that id.
    Inventory& MakeInventory(std::vector<InventorySlot> slots) {
        engine::GameObject& go = engine::GameObject::Create("Inventory");
        Inventory& inventory = go.AddComponent<Inventory>();
        inventory.Construct(save);
        inventory.SetInventoryId("main");
        inventory.SetSlots(std::move(slots));
        return inventory;
    }

    engine::Engine engine;
    content_test::ContentFolder content;
    fendreltest::MemorySaveLoadService save;
    const InventoryItem* coin = nullptr;
    const InventoryItem* gem = nullptr;
    const InventoryItem* coinCopy = nullptr;
};

// One row of the table: the amount at the start, the maximum, the change asked for and the amount
// that must result. With {3, 6, 5, 6}, 3 + 5 = 8 is cut to 6; with {3, 6, -10, 0}, -7 is raised to
// 0.
struct ClipCase {
    int64_t current, max, add, expected;
};
class SlotClipping : public InventoryFixture, public ::testing::WithParamInterface<ClipCase> {};

// The slot, its saved record and the event must all agree on the result. The event carries the new
// amount, not the change: adding 5 to 3 of 6 announces 6.
TEST_P(SlotClipping, StaysWithinZeroAndMaxAndWritesThrough) {
    const auto [current, max, add, expected] = GetParam();
    SlotProbe probe(coin, current, max);
    probe.slot.AddAmount(add);
    EXPECT_EQ(probe.slot.CurrentAmount(), expected);
    EXPECT_EQ(probe.data.SlotsDatas.front().CurrentAmount, expected);
    // Every non-zero change is announced, also when clipping left nothing to change.
    EXPECT_EQ(probe.amounts, std::vector<int64_t>{expected});
}

// The rows with kMax guard the arithmetic. 5 + kMax and kMax - 1 + 7 both exceed 64 bits, so the
// slot cannot simply add and then clip: a wrapped sum would be negative and end up as 0 instead of
// the maximum.
INSTANTIATE_TEST_SUITE_P(Table, SlotClipping,
                         ::testing::Values(ClipCase{3, 6, 5, 6}, ClipCase{3, 6, -10, 0},
                                           ClipCase{3, 6, -3, 0}, ClipCase{3, 6, -2, 1},
                                           ClipCase{6, 6, 1, 6},           // full slot
                                           ClipCase{0, 6, -1, 0},          // empty slot
                                           ClipCase{5, kMax, kMax, kMax},  // no overflow
                                           ClipCase{5, kMax, std::numeric_limits<int64_t>::min(), 0},
                                           ClipCase{kMax - 1, kMax, 7, kMax}));

TEST_F(InventoryFixture, ZeroChangeRaisesNothing) {
    SlotProbe probe(coin, 3, 6);
    probe.slot.AddAmount(0);
    EXPECT_TRUE(probe.amounts.empty());
}

// Adding can lower the amount: after the maximum drops from 10 to 8, adding 1 makes 11, which is
// cut to 8, so the slot loses 2. Until such a change the slot may hold more than its maximum.
TEST_F(InventoryFixture, ASlotAboveALoweredMaximumDropsToItOnAnyAddition) {
    SlotProbe probe(coin, 10, 10);
    std::vector<int64_t> maxima;
    auto sub = probe.slot.MaxAmountChanged.Subscribe([&](int64_t m) { maxima.push_back(m); });
    probe.slot.UpdateMaxAmount(8);
    EXPECT_EQ(probe.slot.CurrentAmount(), 10);  // lowering the maximum does not clamp
    EXPECT_EQ(probe.data.SlotsDatas.front().MaxAmount, 8);
    EXPECT_EQ(maxima, std::vector<int64_t>{8});
    probe.slot.AddAmount(1);
    EXPECT_EQ(probe.slot.CurrentAmount(), 8);
}

TEST_F(InventoryFixture, ClearWritesZeroAndNotifiesOnlyWhenAsked) {
    SlotProbe probe(coin, 4, 10);
    probe.slot.Clear(false);
    EXPECT_EQ(probe.data.SlotsDatas.front().CurrentAmount, 0);
    EXPECT_TRUE(probe.amounts.empty());
    // The slot is already at zero here, yet the event still comes: a notifying Clear does not
    // check whether the amount changed.
    probe.slot.Clear();
    EXPECT_EQ(probe.amounts, std::vector<int64_t>{0});
}

// One row of the table: a slot's amount and maximum, the amount of the transfer, and whether it
// fits. Unlike AddAmount, CanFit does not clip: 4 into 3 of 6 is refused although 3 of them would
// go in. A negative amount must not take the slot below zero, so -3 fits and -4 does not.
struct FitCase {
    int64_t current, max, amount;
    bool fits;
};
class SlotFit : public InventoryFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SlotFit, WholeAmountMustFitWithoutOverflow) {
    const auto [current, max, amount, fits] = GetParam();
    const InventorySlot slot(coin, max, current);
    EXPECT_EQ(slot.CanFit(ItemTransfer(coin, amount)), fits);
}

INSTANTIATE_TEST_SUITE_P(Table, SlotFit,
                         ::testing::Values(FitCase{6, 6, 0, true},  // zero fits a full slot
                                           FitCase{3, 6, -4, false}, FitCase{3, 6, -3, true},
                                           FitCase{3, 6, 3, true}, FitCase{3, 6, 4, false},
                                           // current + amount would wrap past the 64-bit limit
                                           FitCase{5, kMax, kMax, false}, FitCase{0, kMax, kMax, true}));

// The slot is empty and the ids are equal, so only the comparison of item objects can refuse this
// transfer.
TEST_F(InventoryFixture, AnotherItemObjectNeverFitsASlot) {
    const InventorySlot slot(coin, 10, 0);
    EXPECT_FALSE(slot.CanFit(ItemTransfer(coinCopy, 1)));
}

// Finding a slot for an item does not mean that the item can be added to it. The lookup goes by id
// and gives the copy the coin's slot, while AddItem and CanFit compare the objects and turn the
// copy down. A true result from AddItem means that a slot took the item, not that the whole amount
// went in.
TEST_F(InventoryFixture, AddItemMatchesTheItemObjectWhileLookupsMatchTheId) {
    std::vector<InventorySlot> slots;
    slots.emplace_back(coin, 100);
    Inventory& inventory = MakeInventory(std::move(slots));
    inventory.Initialize();

    EXPECT_FALSE(inventory.AddItem(ItemTransfer(coinCopy, 5)));
    EXPECT_EQ(inventory.GetInventorySlot(*coinCopy), &inventory.GetAllSlots()[0]);
    EXPECT_FALSE(inventory.CanFit(ItemTransfer(coinCopy, 5)));  // found by id, refused by object

    EXPECT_TRUE(inventory.AddItem(ItemTransfer(coin, 500)));  // clipped, still true
    EXPECT_EQ(inventory.GetAllSlots()[0].CurrentAmount(), 100);
    EXPECT_FALSE(inventory.AddItem(ItemTransfer(gem, 1)));
    EXPECT_EQ(inventory.GetInventorySlot(*gem), nullptr);
}

TEST_F(InventoryFixture, AFreshSaveGetsOneRecordPerSlotInAuthoredOrder) {
    std::vector<InventorySlot> slots;
    slots.emplace_back(coin, 1000);
    // No maximum is given, so this slot gets the largest 64-bit value, as the record checked below
    // shows.
    slots.emplace_back(gem);
    Inventory& inventory = MakeInventory(std::move(slots));
    std::vector<int64_t> events;
    // Subscribed before Initialize, so that an event raised while the slots are bound would be
    // caught.
    auto sub = inventory.GetAllSlots()[0].AmountChanged.Subscribe([&](int64_t a) { events.push_back(a); });
    inventory.Initialize();

    const auto& inventories = save.PersistentData().InventoriesDatas.InventoryDatas;
    ASSERT_EQ(inventories.size(), 1u);
    EXPECT_EQ(inventories[0].Id, "main");
    ASSERT_EQ(inventories[0].SlotsDatas.size(), 2u);
    EXPECT_EQ(inventories[0].SlotsDatas[0].Id, "item_coin");
    EXPECT_EQ(inventories[0].SlotsDatas[0].MaxAmount, 1000);
    EXPECT_EQ(inventories[0].SlotsDatas[1].Id, "item_gem");
    EXPECT_EQ(inventories[0].SlotsDatas[1].MaxAmount, kMax);
    EXPECT_TRUE(events.empty());  // binding raises nothing

    inventory.AddItem(ItemTransfer(gem, 7));
    EXPECT_EQ(inventories[0].SlotsDatas[1].CurrentAmount, 7);
}

TEST_F(InventoryFixture, SavedAmountsAndMaximaWinOverTheAuthoredOnes) {
    // Initialize must find this record by its id and fill it up, not add a second one: the test
    // goes on reading the saved state through this reference.
    InventoryData& saved = save.PersistentData().InventoriesDatas.InventoryDatas.emplace_back("main");
    // 42 of 50 in the save stands against an authored maximum of 1000 and an empty slot, so both
    // values show which side won.
    saved.SlotsDatas.emplace_back("item_coin", 42, 50);
    std::vector<InventorySlot> slots;
    slots.emplace_back(coin, 1000);
    slots.emplace_back(gem);
    Inventory& inventory = MakeInventory(std::move(slots));
    inventory.Initialize();

    EXPECT_EQ(inventory.GetAllSlots()[0].CurrentAmount(), 42);
    EXPECT_EQ(inventory.GetAllSlots()[0].MaxAmount(), 50);
    ASSERT_EQ(saved.SlotsDatas.size(), 2u);  // the missing gem record was added
    EXPECT_EQ(saved.SlotsDatas[1].Id, "item_gem");
    EXPECT_FALSE(inventory.IsEmpty());
    inventory.ClearInventory();
    EXPECT_TRUE(inventory.IsEmpty());
    EXPECT_EQ(saved.SlotsDatas[0].CurrentAmount, 0);
}

}  // namespace
