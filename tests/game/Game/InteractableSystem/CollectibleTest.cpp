// Coins, gems and capacity pieces: their credit, their flight to the counters and their way back
// to the pool.
#include "tests/game/Game/InteractableSystem/CollectibleTestSupport.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

// A quarter is exact in binary, so four steps add up to exactly 1; the tests that look at a flight
// at t = 1 depend on that.
constexpr float kDt = 0.25f;

// Runs collectibles against the fakes of PooledLevelFixture, with a seeded random source as the
// engine's default. The destructor clears that default while the member is still alive, so no
// later test is left with a pointer to a dead source.
class Collectibles : public PooledLevelFixture {
protected:
    Collectibles() { engine::SetDefaultRandom(&random); }
    ~Collectibles() override { engine::SetDefaultRandom(nullptr); }

    // Spawns a coin, launches it and returns it. The amount is set before Action, because without
    // a gameplay screen Action credits the coin at once. The pointer is filled by the callback,
    // which the fake spawner runs without suspending, so it is set by the time it is dereferenced.
    fendrel::ResourceItem& Coin(int32_t amount, bool force = false) {
        fendrel::ResourceItem* lent = nullptr;
        spawner
            .SpawnCoin({0, 0, 20}, engine::Quaternion::Identity(),
                       [&](fendrel::ResourceItem& coin) {
                           coin.OverrideAmount(amount);
                           coin.Action(force);
                           lent = &coin;
                       })
            .Forget();
        return *lent;
    }
    // Dereferences the slot, so it takes only the coin or the gem; the card has none.
    int64_t Slot(const fendrel::InventoryItem& item) {
        return inventory.GetInventorySlot(item)->CurrentAmount();
    }
    // Idle objects are counted per template, so the key is the prefab's own component and not a
    // lent copy.
    size_t Idle(const engine::Prefab& prefab) {
        return pool.IdleCount(*prefab.Template().GetComponent<fendrel::Collectible>());
    }

    engine::Random random{7};
};

TEST_F(Collectibles, ACoinCreditsTheFloorOfTheMultiplierAndAGemItsAmount) {
    struct Case {
        const char* what;
        bool gem;
        const fendrel::InventoryItem* item;
        int32_t amount;
        float multiplier;
        int64_t credited;
    };
    for (const Case& c : {Case{"coin of 5 at 1.5", false, &inventory.coin, 5, 1.5f, 7},
                          Case{"gem of 1 at 1.5", true, &inventory.gem, 1, 1.5f, 1},
                          Case{"coin of 2 at 1", false, &inventory.coin, 2, 1.0f, 2}}) {
        SCOPED_TRACE(c.what);
        loot.tally.clear();
        loot.coinMultiplier = c.multiplier;
        // The slot carries over from case to case while the tally is cleared: the last coin case
        // starts at 7 and ends at 9, so only the difference can be compared.
        const int64_t before = Slot(*c.item);
        if (c.gem) {
            spawner
                .SpawnGem({}, {},
                          [&](fendrel::ResourceItem& gem) {
                              gem.OverrideAmount(c.amount);
                              gem.Action(false);
                          })
                .Forget();
        } else {
            Coin(c.amount);
        }
        // No gameplay screen yet: credited at once.
        EXPECT_EQ(Slot(*c.item) - before, c.credited);
        EXPECT_EQ(loot.tally[c.item], c.credited);
    }
}

TEST_F(Collectibles, AnItemWithoutASlotStillCountsInTheRunsTally) {
    fendrel::ResourceItem& coin = *spawner.SpawnCoin({}, {}, {}).Result();
    // The spawner has already initialised the coin with the template's item. Initialize runs again
    // with the card in place, for which the inventory has no slot and returns null.
    coin.SetItem(&inventory.card, false);
    coin.Initialize(&camera, &ui, &pool, &stats, &inventory, &haptics, &loot);
    coin.OverrideAmount(3);
    coin.Action(false);
    EXPECT_EQ(loot.tally[&inventory.card], 3);
    EXPECT_EQ(Slot(inventory.coin), 0);
}

TEST_F(Collectibles, WithoutAGameplayScreenAnItemIsCreditedAndReturnedAtOnce) {
    fendrel::ResourceItem& coin = Coin(4);
    EXPECT_EQ(Slot(inventory.coin), 4);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(Idle(coinPrefab), 1u);
}

TEST_F(Collectibles, AFlightIsCreditedAtTheFirstFrameThatBeginsPastItsSecond) {
    ShowGameplayScreen();
    engine.Frame(kDt);
    fendrel::ResourceItem& coin = Coin(5);
    coin.Collect();  // straight into the flight: t = 0.25 at once
    EXPECT_EQ(coin.CurrentPhase(), fendrel::Collectible::Phase::Flight);
    for (int i = 0; i < 3; ++i) {  // t = 0.5, 0.75, 1
        engine.Frame(kDt);
    }
    // At t = 1 the coin is at the end of its flight but still uncredited; the next frame finds the
    // second used up and pays.
    EXPECT_EQ(Slot(inventory.coin), 0);
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf());
    engine.Frame(kDt);
    EXPECT_EQ(Slot(inventory.coin), 5);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(Idle(coinPrefab), 1u);
    EXPECT_EQ(haptics.taps.size(), 1u);
}

TEST_F(Collectibles, TwoItemsClaimedInOneFrameAddIndependently) {
    ShowGameplayScreen();
    engine.Frame(kDt);
    fendrel::ResourceItem& a = Coin(5);
    fendrel::ResourceItem& b = Coin(3);
    a.Collect();
    b.Collect();
    // Four frames, as in the single flight: three up to t = 1 and one to credit. The sum of 8
    // needs each coin to add to what the slot holds on arrival; a total worked out at launch would
    // leave 5 or 3.
    Seconds(1.0f, kDt);
    EXPECT_EQ(Slot(inventory.coin), 8);
    EXPECT_EQ(loot.tally[&inventory.coin], 8);
}

TEST_F(Collectibles, AForcedCoinCannotBeCaughtAnUnforcedOneFliesAtOnceWhenTouched) {
    ShowGameplayScreen();
    engine.Frame(0.02f);
    fendrel::ResourceItem& forced = Coin(5, true);
    fendrel::ResourceItem& free = Coin(5, false);
    EXPECT_FALSE(forced.GetCollider()->Enabled());
    EXPECT_TRUE(free.GetCollider()->Enabled());
    engine.Frame(0.02f);
    ASSERT_EQ(free.CurrentPhase(), fendrel::Collectible::Phase::Burst);
    const engine::Vector3 where = free.GetTransform().Position();
    RecordingInteractor aircraft;
    free.Interact(aircraft);
    EXPECT_EQ(free.CurrentPhase(), fendrel::Collectible::Phase::Flight);  // no pause
    EXPECT_FALSE(free.GetCollider()->Enabled());
    EXPECT_EQ(free.GetTransform().Position(), where);  // it flies on from where it was caught
    // Both reach their counter: the forced one after its burst and pause.
    Seconds(3.5f, 0.05f);
    EXPECT_EQ(Slot(inventory.coin), 10);
}

TEST_F(Collectibles, AReusedItemStartsItsNextLaunchAtFullSize) {
    ShowGameplayScreen();
    engine.Frame(kDt);
    fendrel::ResourceItem& coin = Coin(1);
    coin.Collect();
    engine.Frame(kDt);
    engine.Frame(kDt);
    // Shows that the flight does shrink the coin; without this the full size checked below would
    // prove nothing.
    EXPECT_LT(coin.GetTransform().LocalScale().x, 1.0f);
    Seconds(1.0f, kDt);
    ASSERT_FALSE(coin.GetGameObject().ActiveSelf());
    fendrel::ResourceItem& again = Coin(1);
    // The returned coin is the only idle one, so the pool lends the same object, and its scale and
    // its collider must both be restored for the new launch.
    EXPECT_EQ(&again, &coin);
    EXPECT_EQ(again.GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(again.GetCollider()->Enabled());
}

TEST_F(Collectibles, APieceAddsItsAmountToTheCapacityProgressOnArrival) {
    ShowGameplayScreen();
    engine.Frame(kDt);
    fendrel::ChestPiece* piece = spawner
                                     .SpawnChestPiece(engine::AssetReference("tmpl_piece_s"), {}, {},
                                                      [](fendrel::ChestPiece& p) { p.Action(2.4f); })
                                     .Result();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(stats.added.empty());
    // The stages take up to 3.2 s; the extra 0.5 s leaves two frames of slack.
    Seconds(2.0f + 0.2f + 1.0f + 0.5f, kDt);  // the longest burst, the pause, the flight
    ASSERT_EQ(stats.added.size(), 1u);
    EXPECT_EQ(stats.added[0].id, fendrel::StatId::Capacity);
    EXPECT_FLOAT_EQ(stats.added[0].value, 0.0f);
    EXPECT_FLOAT_EQ(stats.added[0].progress, 2.4f);
    EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
}

TEST_F(Collectibles, TheFlightEndsOnTheCounterWhereverTheCameraHasMoved) {
    ShowGameplayScreen();
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    camera.camera = &cameraObject.AddComponent<engine::Camera>();
    engine.Frame(kDt);
    fendrel::ResourceItem& coin = Coin(1);
    coin.Collect();
    engine.Frame(kDt);
    // Moved at t = 0.5, halfway: an end point fixed at launch would miss the counter by the 30
    // units the camera has travelled.
    cameraObject.GetTransform().SetPosition({0, 0, 30});  // the rig flies on
    engine.Frame(kDt);
    engine.Frame(kDt);  // t = 1: on the counter
    // x 100 and y 1800 are the coin counter's place from ShowGameplayScreen; 20 is the depth at
    // which the coin was spawned.
    const engine::Vector3 expected = camera.camera->ScreenToWorldPoint({100.0f, 1800.0f, 20.0f});
    EXPECT_NEAR(engine::Vector3::Distance(coin.GetTransform().Position(), expected), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fendreltest
