/*
 * Pins down the behavior of a single stat, its modifiers and the controller that holds four fixed
 * stats. A stat keeps a base value, a current value and a progress; adding, removing or clearing
 * modifiers works out the current value again from the base, while progress accumulates. The stat
 * tests need no engine, but the controller is a component and is tested on a game object.
 */
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/Game/StatSystem/StatController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fendreltest {
namespace {

using fendrel::Stat;
using fendrel::StatId;
using fendrel::StatModifier;
using fendrel::StatModifierType;

// Returns a new object on each call, which matters because removal goes by identity: two calls
// with equal arguments make two different modifiers.
std::shared_ptr<StatModifier> Modifier(StatModifierType type, float value, float progress = 0.0f) {
    auto modifier = std::make_shared<StatModifier>();
    modifier->ModifierType = type;
    modifier->Value = value;
    modifier->ProgressValue = progress;
    return modifier;
}

// Modifiers are listed in the order they are added to a stat with a base of 5.
struct ModifierCase {
    std::vector<std::pair<StatModifierType, float>> modifiers;
    float expected;
};

class StatModifiers : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(StatModifiers, ApplyInTheOrderTheyWereAdded) {
    Stat stat(StatId::Damage, 5.0f, false);
    for (const auto& [type, value] : GetParam().modifiers) {
        stat.AddModifier(Modifier(type, value));
    }
    EXPECT_FLOAT_EQ(stat.CurrentValue(), GetParam().expected);
    // Modifiers leave the base untouched.
    EXPECT_FLOAT_EQ(stat.Value(), 5.0f);
}

// Order decides the first two rows: (5 + 10) * 2 = 30, but 5 * 2 + 10 = 20. The last row dips to
// -2 before ending at 1.5, so the value is not held at zero between steps.
INSTANTIATE_TEST_SUITE_P(
    Table, StatModifiers,
    ::testing::Values(
        ModifierCase{{{StatModifierType::Add, 10.0f}, {StatModifierType::Multiply, 2.0f}}, 30.0f},
        ModifierCase{{{StatModifierType::Multiply, 2.0f}, {StatModifierType::Add, 10.0f}}, 20.0f},
        ModifierCase{{{StatModifierType::Equal, 100.0f}}, 5.0f},  // never applied
        ModifierCase{{{StatModifierType::Add, -7.0f}, {StatModifierType::Add, 3.5f}}, 1.5f}));

TEST(StatModifierCompare, ComparesTypeAndValueOnly) {
    StatModifier a;
    a.Id = "a";
    a.Value = 1.0f;
    a.ModifierType = StatModifierType::Add;
    StatModifier b = a;
    b.Id = "b";
    b.ProgressValue = 9.0f;
    // Values are compared with a tolerance: a difference of 0.0005 counts as equal and 0.002 does
    // not. Id and progress are ignored.
    b.Value = 1.0005f;
    EXPECT_TRUE(a.Compare(b));
    b.Value = 1.002f;
    EXPECT_FALSE(a.Compare(b));
    b.Value = 1.0f;
    b.ModifierType = StatModifierType::Multiply;
    EXPECT_FALSE(a.Compare(b));
}

TEST(StatRemoveModifier, RemovesTheVeryModifierAndNotAnEqualOne) {
    Stat stat(StatId::Damage, 5.0f, false);
    auto added = Modifier(StatModifierType::Add, 10.0f);
    stat.AddModifier(added);
    int modified = 0;
    engine::Subscription counted = stat.OnStatModify.Subscribe([&](Stat& s) {
        EXPECT_EQ(&s, &stat);
        ++modified;
    });
    stat.RemoveModifier(Modifier(StatModifierType::Add, 10.0f));  // equal, but another object
    EXPECT_EQ(stat.Modifiers().size(), 1u);
    EXPECT_FLOAT_EQ(stat.CurrentValue(), 15.0f);
    // The event is raised even though nothing was removed, so a listener cannot take it as proof
    // of a change.
    EXPECT_EQ(modified, 1);
    stat.RemoveModifier(added);
    EXPECT_TRUE(stat.Modifiers().empty());
    EXPECT_FLOAT_EQ(stat.CurrentValue(), 5.0f);
    EXPECT_EQ(modified, 2);
}

TEST(StatProgress, EveryPassAppliesTheModifiersProgressAgain) {
    Stat stat(StatId::Capacity, 0.0f, false);
    stat.AddProgress(1.0f);
    // Adding a modifier runs a pass at once, which takes progress from 1 to 3. The next pass adds
    // 2 again, because the value restarts from the base but progress does not.
    stat.AddModifier(Modifier(StatModifierType::Add, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(stat.CurrentProgress(), 3.0f);
    stat.CalculateModifiers();
    EXPECT_FLOAT_EQ(stat.CurrentProgress(), 5.0f);
    stat.ClearModifiers();
    EXPECT_FLOAT_EQ(stat.CurrentProgress(), 5.0f);  // clearing keeps the progress
    EXPECT_FLOAT_EQ(stat.CurrentValue(), 0.0f);
}

TEST(StatValues, SetValueIsSilentAndAddValueReports) {
    Stat stat(StatId::Range, 3.0f, true);
    int modified = 0;
    engine::Subscription counted = stat.OnStatModify.Subscribe([&](Stat&) { ++modified; });
    stat.SetValue(8.0f);
    stat.AddProgress(2.0f);
    EXPECT_EQ(modified, 0);
    // Changes the current value only, 8 + 1.5 = 9.5, and leaves the base at 8.
    stat.AddValue(1.5f);
    EXPECT_EQ(modified, 1);
    EXPECT_FLOAT_EQ(stat.CurrentValue(), 9.5f);
    EXPECT_FLOAT_EQ(stat.Value(), 8.0f);
    EXPECT_TRUE(stat.IsStatic());
    engine::LogCapture log;
    stat.Log();
    // The logged text is the id, the base value and the progress, so the current 9.5 does not
    // appear.
    EXPECT_TRUE(log.Contains("Range_8_2"));
}

TEST(StatController, HoldsFourStaticStatsAndReportsUnknownOnes) {
    // The engine is created ahead of the game object that carries the controller.
    engine::Engine engine;
    auto& controller = engine::GameObject::Create("Unit").AddComponent<fendrel::StatController>();
    EXPECT_FLOAT_EQ(controller.Damage().CurrentValue(), 5.0f);
    EXPECT_FLOAT_EQ(controller.FireRate().CurrentValue(), 500.0f);
    EXPECT_FLOAT_EQ(controller.Range().CurrentValue(), 500.0f);
    EXPECT_FLOAT_EQ(controller.Income().CurrentValue(), 0.0f);
    controller.AddStatModifier(StatId::Damage, Modifier(StatModifierType::Add, 1.0f));
    EXPECT_FLOAT_EQ(controller.Damage().CurrentValue(), 6.0f);
    // Drops the modifiers and returns to the base of 5.
    controller.ResetStatModifiers(StatId::Damage);
    EXPECT_FLOAT_EQ(controller.Damage().CurrentValue(), 5.0f);

    engine::LogCapture log;
    // Each call below fails with a logged error and no exception. The wording depends on the
    // operation, and a null modifier gets its own message even though Damage is a known stat.
    controller.AddStatModifier(StatId::Power, Modifier(StatModifierType::Add, 1.0f));
    controller.RemoveStatModifier(StatId::Damage, nullptr);
    controller.RemoveStatModifier(StatId::Count, Modifier(StatModifierType::Add, 1.0f));
    controller.ResetStatModifiers(StatId::Capacity);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stat Power not found!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RemoveStatModifier Damage modifier is Null!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RemoveStatModifier Count not found!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stat Capacity not found!"));
}

}  // namespace
}  // namespace fendreltest
