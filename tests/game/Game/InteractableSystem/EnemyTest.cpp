// The battle enemy and the battle gate that releases it: the payouts, the flight and its dodges,
// the entry and exit curves, and its way back to the pool.
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/BattleGate.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "tests/game/Game/InteractableSystem/CollectibleTestSupport.h"
#include "tests/game/Support/ScriptedRandom.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fendreltest {
namespace {

using engine::Vector3;

constexpr float kDt = 0.05f;

fendrel::DamageEvent Hit(float value) {
    fendrel::DamageEvent e;
    e.Value = value;
    return e;
}

class Battle : public PooledLevelFixture {
protected:
    Battle() {
        engine::SetDefaultRandom(&random);
        spawner.enemyTemplate = enemyPrefab.Template().GetComponent<fendrel::Enemy>();
        // Set before any enemy is spawned; a test that wants another health must change it before
        // Spawn.
        stats.values[fendrel::StatId::Power] = 10;  // health 200
    }
    ~Battle() override { engine::SetDefaultRandom(nullptr); }

    static void BuildEnemy(engine::BuildContext& ctx, engine::GameObject& root) {
        // Static, because the enemy is handed its address and the settings must outlive the
        // template and its copies.
        static const fendrel::AircraftControlSettings settings;
        ctx.Add<engine::BoxCollider>(root).SetIsTrigger(true);
        engine::GameObject& visual = ctx.Create("Visual", &root.GetTransform());
        engine::GameObject& bar = ctx.Create("Bar", &root.GetTransform());
        ctx.Add<fendrel::Enemy>(root).SetParts(&visual.GetTransform(),
                                               &ctx.Add<fendrel::ProgressBarDisplay>(bar), &settings,
                                               engine::AssetReference("vfx_explosion"));
    }

    // Lends an enemy that pays five coins of 2 each: the first number of OverrideCoins is the
    // count of coins, the second what each is worth.
    fendrel::Enemy& Spawn(Vector3 at = {}) {
        return *spawner
                    .SpawnEnemy(at, engine::Quaternion::Identity(),
                                [](fendrel::Enemy& e) { e.OverrideCoins(5, 2); })
                    .Result();
    }
    // Runs the entry curve toward a target at the origin (whose point 40 ahead is the curve's end).
    fendrel::Enemy& Flying(Vector3 end = {0, 0, 500}) {
        // Queued before Action, because the entry curve draws it.
        random.floats.push_back(0.9f);  // the curve bends up
        fendrel::Enemy& enemy = Spawn({-25, 0, 0});
        enemy.Action(&target.GetTransform(), end);
        UntilFlying(enemy);
        return enemy;
    }
    // Frames until the entry ends; the curve ends after the frame's updates, so no free flight has
    // moved the enemy yet.
    void UntilFlying(const fendrel::Enemy& enemy) {
        // At most 100 frames, or 5 s, so an entry that never ends fails the test instead of
        // hanging it.
        for (int i = 0; i < 100 && !enemy.CanMove(); ++i) {
            engine.Frame(kDt);
        }
        ASSERT_TRUE(enemy.CanMove());
    }
    size_t Idle() { return pool.IdleCount(*spawner.enemyTemplate); }

    ScriptedRandom random;
    engine::Prefab enemyPrefab{"Raider", &BuildEnemy};
    engine::GameObject& target = engine::GameObject::Create("Aircraft");
};

TEST_F(Battle, PaysOnceForEveryFurtherTwoAndAHalfPercentOfHealth) {
    fendrel::Enemy& enemy = Spawn();
    ASSERT_FLOAT_EQ(enemy.Health(), 200);
    // Each hit takes 2% of the 200. The second brings the loss to 4%, past 2.5%, and pays. The
    // mark then moves to 0.96 and not to a fixed step of 0.975, so 0.94 is only 2% below it and
    // pays nothing, while 0.92 is 4% below and pays again.
    const std::vector<size_t> coinsAfter = {0, 5, 5, 10};  // fractions 0.98, 0.96, 0.94, 0.92
    for (size_t i = 0; i < coinsAfter.size(); ++i) {
        enemy.TakeDamage(Hit(4));
        EXPECT_EQ(spawner.coins.size(), coinsAfter[i]) << "hit " << i + 1;
    }
    EXPECT_EQ(spawner.coins[0]->Amount(), 2);
    // Each hit gives a tap and a damage text, whether it pays or not.
    EXPECT_EQ(haptics.taps.size(), 4u);
    EXPECT_EQ(damageText.requests.size(), 4u);

    // The first enemy is still out, so the pool lends a second one with full health.
    fendrel::Enemy& other = Spawn();
    spawner.coins.clear();
    // 75% of the health in one blow, thirty times the 2.5% that earns a payout.
    other.TakeDamage(Hit(150));
    EXPECT_EQ(spawner.coins.size(), 5u);  // one payout however much the hit took
}

TEST_F(Battle, TheKillingBlowExplodesAndPaysFiveTimesTheCoinsAndFiveGems) {
    fendrel::Enemy& enemy = Spawn({1, 2, 3});
    // Leaves 10 of 200, so the next hit kills. This hit's payout is cleared away to leave the last
    // hit's coins alone in the list.
    enemy.TakeDamage(Hit(190));
    spawner.coins.clear();
    enemy.TakeDamage(Hit(10));
    ASSERT_EQ(spawner.coins.size(), 5u + 25u);  // this hit's own payout, then the kill's
    EXPECT_EQ(spawner.coins.back()->Amount(), 2);
    ASSERT_EQ(spawner.gems.size(), 5u);
    EXPECT_EQ(spawner.gems[0]->Amount(), 1);
    ASSERT_EQ(vfx.spawned.size(), 1u);
    EXPECT_EQ(vfx.spawned[0], (std::pair<std::string, Vector3>{"vfx_explosion", {1, 2, 3}}));
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_EQ(Idle(), 1u);
    enemy.TakeDamage(Hit(10));  // a bullet of the same step finds it gone
    EXPECT_EQ(spawner.gems.size(), 5u);
}

TEST_F(Battle, AnEnemyOfNoPowerFallsToItsFirstHit) {
    stats.values[fendrel::StatId::Power] = 0;
    fendrel::Enemy& enemy = Spawn();
    enemy.TakeDamage(Hit(1));
    // Five gems are the pay for a kill, so this counts as a full one even though the enemy had no
    // power.
    EXPECT_EQ(spawner.gems.size(), 5u);
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
}

TEST_F(Battle, ASidewaysStepPastTheLimitIsDroppedAndOneBackIsTaken) {
    struct Case {
        float x, stepX, expected;
    };
    // Beyond 10 a step is dropped only if it leads further out. At 9.5 a step of 1 is taken in
    // full and ends at 10.5, so the limit can be overrun by one step. z passes through untouched.
    for (const Case& c : {Case{10.5f, 1, 0}, Case{10.5f, -1, -1}, Case{-10.5f, -1, 0}, Case{-10.5f, 1, 1},
                          Case{9.5f, 1, 1}}) {
        const Vector3 step = fendrel::Enemy::GetConstrainedMotion({c.x, 0, 0}, {c.stepX, 0, 2}, 10.0f);
        EXPECT_FLOAT_EQ(step.x, c.expected) << c.x << " " << c.stepX;
        EXPECT_FLOAT_EQ(step.z, 2);
    }
}

TEST_F(Battle, TheEntryEndsAheadOfTheAircraftWhereverItFlewAndKeepsItsEndWhenItIsGone) {
    // One draw for each entry curve, in the order of the Action calls.
    random.floats = {0.9f, 0.1f};
    fendrel::Enemy& a = Spawn({-25, 0, 0});
    a.Action(&target.GetTransform(), {0, 0, 500});
    Seconds(0.75f, kDt);
    EXPECT_FALSE(a.CanMove());
    // The enemy is still on its curve, so the end has to move along: z 20 plus 40 ahead gives 60.
    target.GetTransform().SetPosition({4, 0, 20});
    UntilFlying(a);
    EXPECT_EQ(a.GetTransform().Position(), Vector3(4, 0, 60));

    engine::GameObject& doomed = engine::GameObject::Create("Doomed");
    doomed.GetTransform().SetPosition({-3, 0, 10});
    fendrel::Enemy& b = Spawn({25, 0, 0});
    b.Action(&doomed.GetTransform(), {0, 0, 500});
    Seconds(0.5f, kDt);
    // The target vanishes in mid-curve. The last end known, z 10 + 40 = 50, must be kept.
    engine::Destroy(doomed);
    UntilFlying(b);
    EXPECT_EQ(b.GetTransform().Position(), Vector3(-3, 0, 50));
}

// Two enemies fly side by side and only one is hit, so a difference between their dodges comes
// from the hit.
TEST_F(Battle, DodgesAreWholeDistancesTwoToNineAndAHitBringsTheNextNearer) {
    random.floats = {0.9f, 0.9f};
    fendrel::Enemy& hit = Spawn({-25, 0, 0});
    fendrel::Enemy& missed = Spawn({25, 0, 0});
    hit.Action(&target.GetTransform(), {0, 0, 500});
    missed.Action(&target.GetTransform(), {0, 0, 500});
    UntilFlying(hit);  // both end their curves in the same frame
    ASSERT_TRUE(missed.CanMove());
    for (int i = 0; i < 39; ++i) {  // 1.95 s of free flight
        // Step is called directly instead of running engine frames, so the test sets exactly how
        // much free flight each enemy gets.
        hit.Step(kDt, 0);
        missed.Step(kDt, 0);
    }
    ASSERT_NEAR(hit.UpdatePositionElapsed(), 1.95f, 1e-5f);
    // The two dodges of the enemy that was hit use these in pairs: 7 with 0.2 for left gives -7,
    // then 2 with 0.8 for right gives 2.
    random.ints = {7, 2};
    random.floats = {0.2f, 0.8f};
    // A hit of 1 is 0.5% of the health, too little for a payout, so no coins are spawned here.
    hit.TakeDamage(Hit(1));
    hit.Step(0.001f, 0);
    missed.Step(0.001f, 0);
    EXPECT_FLOAT_EQ(hit.TargetHorizontalOffset(), -7);  // a draw of 0.2 goes left
    EXPECT_FLOAT_EQ(missed.TargetHorizontalOffset(), 0);
    // The upper bound is exclusive: 2 to 10 draws 2 to 9.
    EXPECT_EQ(random.intCalls.back(), (std::pair<int, int>{2, 10}));
    for (int i = 0; i < 41; ++i) {
        hit.Step(kDt, 0);
    }
    EXPECT_FLOAT_EQ(hit.TargetHorizontalOffset(), 2);
    // The slide runs on to the limit: a step at most past it.
    EXPECT_LE(std::fabs(hit.GetTransform().Position().x), 10.0f + 15.0f * kDt);
}

TEST_F(Battle, NearItsEndPointTheEnemyVeersOffAndGoesBackWithoutPaying) {
    fendrel::Enemy& enemy = Flying({0, 0, 55});  // the entry ends at z = 40, within 20
    random.floats = {0.2f};                      // off to the left
    // Taken before the step that starts the exit, because the exit's end is measured from here.
    const Vector3 from = enemy.GetTransform().Position();
    enemy.Step(kDt, 0);
    EXPECT_FALSE(enemy.CanMove());
    EXPECT_TRUE(enemy.InExit());
    Seconds(1.5f + kDt, kDt);
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy.GetTransform().Position(), from + Vector3(-100, 0, 50));
    EXPECT_TRUE(spawner.coins.empty());
    EXPECT_EQ(Idle(), 1u);
}

TEST_F(Battle, AReusedEnemyStartsAtFullSizeAndFullHealth) {
    fendrel::Enemy& enemy = Spawn();
    enemy.TakeDamage(Hit(100));
    enemy.GetTransform().SetLocalScale(Vector3::One() * 1.08f);  // as a punch cut short leaves it
    enemy.TakeDamage(Hit(100));
    ASSERT_FALSE(enemy.GetGameObject().ActiveSelf());
    // Set again once the enemy is idle, so the reset has to come with the next lending and not
    // with the return.
    enemy.GetTransform().SetLocalScale(Vector3::One() * 1.08f);
    fendrel::Enemy& again = Spawn();
    EXPECT_EQ(&again, &enemy);
    EXPECT_EQ(again.GetTransform().LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(again.CurrentHealth(), 200);
    // The bar is expected to be hidden, so the search has to include inactive children, which is
    // what true asks for.
    EXPECT_FALSE(
        again.GetComponentInChildren<fendrel::ProgressBarDisplay>(true)->GetGameObject().ActiveSelf());
}

TEST_F(Battle, TheGateReleasesItsEnemyTwentyFiveUnitsToEitherSide) {
    engine::GameObject& gateObject = engine::GameObject::Create("Gate", &level.GetTransform());
    engine::GameObject& end = engine::GameObject::Create("End", &gateObject.GetTransform());
    end.GetTransform().SetLocalPosition({0, 0, 280});
    auto& gate = gateObject.AddComponent<fendrel::BattleGate>();
    gate.SetParts(&end.GetTransform(), 2, 3);
    controller.SetInteractables({&gate});
    controller.Initialize(&stats, &damageText, nullptr, &vfx, &spawner, nullptr, &haptics);

    RecordingInteractor aircraft;
    aircraft.go.GetTransform().SetPosition({3, 0, 10});
    // The third draw shows where the boundary falls: exactly 0.5 still goes left.
    random.floats = {0.7f, 0.5f, 0.5f, 0.5f};  // right; then each enemy's curve draw, then left
    gate.Interact(aircraft);
    // The first touch does not use the gate up: a second one releases another enemy.
    gate.Interact(aircraft);
    ASSERT_EQ(spawner.enemies.size(), 2u);
    // 3 + 25 = 28 and, for the second enemy, 3 - 25 = -22, both at the aircraft's z.
    EXPECT_EQ(spawner.enemies[0]->GetTransform().Position(), Vector3(28, 0, 10));
    EXPECT_EQ(spawner.enemies[1]->GetTransform().Position(), Vector3(-22, 0, 10));
    EXPECT_EQ(spawner.enemies[0]->CoinsAmount(), 2);
    EXPECT_EQ(spawner.enemies[0]->CoinsCost(), 3);
    EXPECT_TRUE(haptics.taps.empty());
    EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
    UntilFlying(*spawner.enemies[0]);
    // The entry ends 40 ahead of the aircraft: z 10 + 40 = 50, at its x of 3.
    EXPECT_EQ(spawner.enemies[0]->GetTransform().Position(), Vector3(3, 0, 50));
}

}  // namespace
}  // namespace fendreltest
