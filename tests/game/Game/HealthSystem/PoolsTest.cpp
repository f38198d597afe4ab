/*
 * Drives an aircraft's health and energy pools through damage, healing, spending and resizing, and
 * checks the amounts and the events. Health events are logged as short strings, so a whole
 * sequence can be compared at once. Both pools start full at 100 without any setup, and the
 * expected numbers rest on that.
 */
#include "game/Scripts/Game/EnergySystem/AircraftEnergy.h"
#include "game/Scripts/Game/HealthSystem/AircraftHealth.h"
#include "game/Scripts/Game/StatSystem/Stat.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fendrel::EnergyEvent;
using fendrel::HealthEvent;
using fendrel::IHealth;

// Records the pool's events in the order they are raised, with the record's value ("-" for none).
struct HealthLog {
    std::vector<std::string> lines;
    std::vector<engine::Subscription> subscriptions;

    // The callbacks write through this, so the log must stay at the same address while it is
    // subscribed.
    explicit HealthLog(IHealth& health) {
        Watch(health.OnDamageTaken(), "Damage");
        Watch(health.OnHpChanged(), "Changed");
        Watch(health.OnHpEnded(), "Ended");
        subscriptions.push_back(
            health.OnMaxHpUpdated().Subscribe([this](IHealth&) { lines.push_back("Max"); }));
    }
    // name is captured by value because the callback outlives this call. The value is cut to a
    // whole number, so 0.0005 is logged as 0.
    void Watch(IHealth::HealthChanged& event, std::string name) {
        subscriptions.push_back(event.Subscribe([this, name](IHealth&, const HealthEvent* e) {
            lines.push_back(name + (e != nullptr ? ":" + std::to_string(static_cast<int>(e->Value)) : ":-"));
        }));
    }
    // Returns the lines and empties the log, so each check sees only what happened since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// The order of the members matters: the engine comes first, then the object, then the components
// added to it.
class Pools : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& unit = engine::GameObject::Create("Unit");
    fendrel::AircraftHealth& health = unit.AddComponent<fendrel::AircraftHealth>();
    fendrel::AircraftEnergy& energy = unit.AddComponent<fendrel::AircraftEnergy>();
};

// One call and the state after it: hp is the pool's new amount, and events is the log of that call
// alone.
struct Step {
    float value;  // damage, or a heal when negative (taken through TakeHeal)
    float hp;
    std::vector<std::string> events;
};

// Damage and heals share the same events, a heal showing as a negative value. Reaching zero raises
// Ended in place of Changed. The event carries the full hit, not the loss: 80 is reported although
// only 70 was left.
TEST_F(Pools, HealthFollowsTheSequenceWithItsEventOrder) {
    HealthLog log(health);
    const std::vector<Step> steps = {
        {30, 70, {"Damage:30", "Changed:30"}},
        {80, 0, {"Damage:80", "Ended:80"}},
        {5, 0, {}},                                // no damage to the dead
        {-10, 10, {"Damage:-10", "Changed:-10"}},  // a heal lifts it
        {-50, 60, {"Damage:-50", "Changed:-50"}},
        {-50, 100, {"Damage:-50", "Changed:-50"}},  // capped at the maximum
    };
    for (const Step& step : steps) {
        // TakeHeal expects a positive amount and turns it negative itself, so the table's sign is
        // removed first.
        HealthEvent e{{}, step.value < 0 ? -step.value : step.value};
        if (step.value < 0) {
            health.TakeHeal(e);
            EXPECT_FLOAT_EQ(e.Value, step.value) << "the caller's record is negated in place";
        } else {
            health.TakeDamage(e);
        }
        EXPECT_FLOAT_EQ(health.CurrentHp(), step.hp) << step.value;
        EXPECT_EQ(log.Take(), step.events) << step.value;
    }
}

// The log starts after the killing hit, so its lines come from the heal alone. The unit still
// counts as dead afterwards, which is why Ended is raised a second time.
TEST_F(Pools, AHealTooSmallToLiftADeadUnitEndsItAgain) {
    HealthEvent kill{{}, 100};
    health.TakeDamage(kill);
    HealthLog log(health);
    HealthEvent heal{{}, 0.0005f};
    health.TakeHeal(heal);
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Damage:0", "Ended:0"}));
}

// The two switches differ in what listeners hear. An invincible unit takes the hit in silence,
// while zero damage raises the usual events with the full 30 and leaves the hit points alone.
TEST_F(Pools, SwitchesIgnoreDamageButNotHeals) {
    HealthEvent first{{}, 40};
    health.TakeDamage(first);
    HealthLog log(health);
    health.MakeInvincible(true);
    HealthEvent hit{{}, 30};
    health.TakeDamage(hit);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 60);
    EXPECT_TRUE(log.Take().empty());
    HealthEvent heal{{}, 10};
    health.TakeHeal(heal);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 70);
    // Drops the heal's events so they don't mix with those of the next hit.
    log.Take();
    health.MakeInvincible(false);
    health.ZeroDamage(true);
    HealthEvent graze{{}, 30};
    health.TakeDamage(graze);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 70);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Damage:30", "Changed:30"}));
}

// The value reported is what the unit had left: 100 the first time, 0 the second. Unlike
// TakeDamage, a forced kill does not skip the dead.
TEST_F(Pools, KillForcedRaisesBothEventsEvenWhenDead) {
    HealthLog log(health);
    health.KillForced();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Damage:100", "Ended:100"}));
    health.KillForced();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Damage:0", "Ended:0"}));
}

// Growing adds the difference and shrinking keeps the proportion. From 40 of 100, a maximum of 150
// gives 40 + 50 = 90, and one of 50 gives 40 * 50 / 100 = 20.
TEST_F(Pools, ResizingKeepsOrScalesTheCurrentHitPoints) {
    struct Case {
        float newMax, expected;
    };
    for (const Case c : {Case{150, 90}, Case{50, 20}}) {
        // Also refills the pool, so each case starts from 100 and has 40 left after the hit.
        health.SetInitialHp(100);
        HealthEvent hit{{}, 60};
        health.TakeDamage(hit);
        HealthLog log(health);
        health.IncreaseMaxHp(c.newMax);
        EXPECT_FLOAT_EQ(health.CurrentHp(), c.expected) << c.newMax;
        EXPECT_FLOAT_EQ(health.InitialHp(), c.newMax);
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"Max"}));
    }
}

// Zero is refused like a negative maximum, and each refused call gives its own warning.
TEST_F(Pools, NonPositiveMaximumsWarnNamingTheObjectAndChangeNothing) {
    engine::LogCapture capture;
    health.UpdateMaxHealth(0);
    health.IncreaseMaxHp(-5);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Trying to update health to a negative value"));
    EXPECT_TRUE(capture.Contains("Unit"));
    EXPECT_FLOAT_EQ(health.InitialHp(), 100);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 100);
}

// The change is raised through OnDamageTaken with a null record, so its listeners must accept
// null. With the second argument false the current hit points stay at 80 and nothing is raised,
// even though the third is still true.
TEST_F(Pools, ANotifyingResizeReportsAChangeWithNoRecord) {
    HealthLog log(health);
    health.UpdateInitialHp(80, true, true);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 80);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Damage:-"}));
    health.UpdateInitialHp(60, false, true);
    EXPECT_FLOAT_EQ(health.CurrentHp(), 80);
    EXPECT_TRUE(log.Take().empty());
}

// Percentages are fractions, with 1 for a full pool, and an empty maximum gives 0 instead of a
// division by zero. SetInitialEnergyField is needed to reach that state, because
// UpdateInitialEnergy ignores 0.
TEST_F(Pools, AnEmptyMaximumReadsZeroPercent) {
    health.SetInitialHp(0);
    EXPECT_FLOAT_EQ(health.CurrentHealthPercentage(), 0);
    energy.UpdateInitialEnergy(0, true);  // ignored: the pool keeps 100
    EXPECT_FLOAT_EQ(energy.CurrentEnergyPercentage(), 1);
    energy.SetInitialEnergyField(0);
    EXPECT_FLOAT_EQ(energy.CurrentEnergyPercentage(), 0);
}

// Listeners hear only real changes: spending 150 stops at 0 and raises one event, and spending
// from the empty pool raises none. Growing from 100 to 200 lifts 40 to 140; going back to 100
// halves it to 70.
TEST_F(Pools, EnergySpendsAddsAndResizes) {
    std::vector<float> seen;
    engine::Subscription sub = energy.OnEnergyChanged().Subscribe(
        [&](fendrel::IEnergy& e, const EnergyEvent&) { seen.push_back(e.CurrentEnergy()); });
    energy.Add(EnergyEvent{{}, 10});
    EXPECT_TRUE(seen.empty()) << "a full pool takes nothing and says nothing";
    energy.Spend(EnergyEvent{{}, 150});
    energy.Spend(EnergyEvent{{}, 10});
    EXPECT_EQ(seen, (std::vector<float>{0}));
    energy.UpdateCurrentEnergy(95);
    energy.Add(EnergyEvent{{}, 10});
    EXPECT_FLOAT_EQ(energy.CurrentEnergy(), 100);
    energy.UpdateCurrentEnergy(40);
    energy.UpdateInitialEnergy(200, true);  // grows by the difference
    EXPECT_FLOAT_EQ(energy.CurrentEnergy(), 140);
    energy.UpdateInitialEnergy(100, true);  // shrinks in proportion
    EXPECT_FLOAT_EQ(energy.CurrentEnergy(), 70);
    EXPECT_FLOAT_EQ(energy.InitialEnergy(), 100);
}

// A rate of 60 adds 1 per frame at normal time scale, so ten frames give 10, half scale gives 5
// and a paused game nothing. Scaling by the 0.05 s frame would give 3 per frame instead.
TEST_F(Pools, AircraftEnergyAddsAPerFrameAmountScaledByTheTimeScale) {
    fendrel::Stat rate(fendrel::StatId::None, 60, false);
    energy.SetChargeRate(&rate);
    energy.UpdateCurrentEnergy(0);
    struct Case {
        float timeScale, perFrame;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        energy.UpdateCurrentEnergy(0);
        engine::Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < 10; ++i) {
            engine.Frame(0.05f);  // the frame's length does not matter
        }
        EXPECT_NEAR(energy.CurrentEnergy(), 10 * c.perFrame, 1e-4f) << c.timeScale;
    }
    // The scale is set through a static call and not on this fixture, so it is put back for
    // whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
