/*
 * Checks the item amounts that are kept per user in memory. TransientInventory maps a user id to a
 * shared UserInventory, which hands out one slot per item id, and the slot reports its changes
 * through two events. The local player's entry appears when the component wakes; others are
 * registered and released by id.
 */
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"

#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fendrel;

namespace {

// OnAddAmount carries what was really applied and comes first; AmountChanged carries the result.
// Taking 9 from 5 stops at zero, so the log reads -5 and then 0.
TEST(TransientItemSlot, ReportsTheAppliedChangeBeforeTheNewAmount) {
    TransientItemSlot slot("item_coin");
    std::vector<std::string> log;
    auto a =
        slot.OnAddAmount.Subscribe([&](int64_t applied) { log.push_back("add " + std::to_string(applied)); });
    auto b =
        slot.AmountChanged.Subscribe([&](int64_t amount) { log.push_back("now " + std::to_string(amount)); });
    slot.AddAmount(5);
    slot.AddAmount(-9);
    EXPECT_EQ(log, (std::vector<std::string>{"add 5", "now 5", "add -5", "now 0"}));
    EXPECT_EQ(slot.Id(), "item_coin");
}

// The object is created inactive, so the component has not woken until a test activates it. The
// component is a reference into the object and is therefore declared after it.
class TransientFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("TransientInventory", nullptr, false);
    TransientInventory& transient = go.AddComponent<TransientInventory>();
};

TEST_F(TransientFixture, NothingIsRegisteredBeforeTheComponentWakes) {
    // The pointer is filled beforehand to show that a failed lookup resets it to null, so a caller
    // never keeps an old inventory by mistake.
    std::shared_ptr<UserInventory> found = std::make_shared<UserInventory>("stale");
    EXPECT_FALSE(transient.TryGetInventory("someone", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(TransientFixture, TheLocalPlayersInventoryExistsFromStartUp) {
    go.SetActive(true);
    std::shared_ptr<UserInventory> owner;
    ASSERT_TRUE(transient.TryGetInventory(UserNames::OwnerId(), owner));
    EXPECT_EQ(owner->UserId(), UserNames::OwnerId());
    owner->GetSlot("item_coin").AddAmount(30);
    transient.Clean();  // a clean start: the owner's coins begin again from zero
    std::shared_ptr<UserInventory> fresh;
    ASSERT_TRUE(transient.TryGetInventory(UserNames::OwnerId(), fresh));
    EXPECT_EQ(fresh->GetSlot("item_coin").CurrentAmount(), 0);
}

// The first registration of an id wins until it is released. RegisterInventory drops the second
// one silently, while TreRegisterInventory returns false and swaps the caller's pointer for the
// registered inventory, so the caller can go on with the shared one either way.
TEST_F(TransientFixture, ATakenIdKeepsItsInventory) {
    auto first = std::make_shared<UserInventory>("bot");
    auto second = std::make_shared<UserInventory>("bot");
    transient.RegisterInventory("bot", first);
    transient.RegisterInventory("bot", second);
    std::shared_ptr<UserInventory> found;
    ASSERT_TRUE(transient.TryGetInventory("bot", found));
    EXPECT_EQ(found, first);

    std::shared_ptr<UserInventory> offered = std::make_shared<UserInventory>("bot");
    EXPECT_FALSE(transient.TreRegisterInventory("bot", offered));
    EXPECT_EQ(offered, first);  // handed back the registered one

    std::shared_ptr<UserInventory> other = std::make_shared<UserInventory>("other");
    EXPECT_TRUE(transient.TreRegisterInventory("other", other));
    transient.ReleaseInventory("bot");
    EXPECT_FALSE(transient.TryGetInventory("bot", found));
}

// Another slot is made between the two calls, so the first slot's address must survive the growth
// of the inventory. Callers may therefore keep the reference.
TEST(UserInventory, ASlotAskedForTwiceIsTheSameSlot) {
    UserInventory inventory("player");
    TransientItemSlot& a = inventory.GetSlot("item_coin");
    inventory.GetSlot("item_gem");
    EXPECT_EQ(&inventory.GetSlot("item_coin"), &a);
    EXPECT_EQ(a.CurrentAmount(), 0);
}

}  // namespace
