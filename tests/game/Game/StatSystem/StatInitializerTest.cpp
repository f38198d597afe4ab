/*
 * Checks how the stat service builds its values from the aircraft's card, the game upgrades and
 * the chapter and mission numbers, and how those values behave when changed afterwards. The
 * fixture registers settings as JSON, opens the game and wires real aircraft and upgrade services
 * into the stat service, while a stub supplies the two numbers. A test authors its content first,
 * then adjusts the saved levels and then runs the build, because the build takes the levels as
 * they stand at that moment. Later tests cover event order, modifiers, rebuilds, a failed build
 * and the release of subscriptions.
 */
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/Game/GameUpgradeSystem/GameUpgradeTestContent.h"

#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/StatInitializer.h"

#include <gmock/gmock.h>

namespace fendreltest {
namespace {

using fendrel::AircraftInitializer;
using fendrel::AircraftSettingsContainer;
using fendrel::GameUpgradeInitializer;
using fendrel::GameUpgradeSettings;
using fendrel::Progression;
using fendrel::StatId;
using fendrel::StatInitializer;
using fendrel::StatModifier;
using fendrel::StatModifierType;

// Only the chapter and mission numbers matter to the stats.
class NumbersChapterManager final : public fendrel::IChapterManager {
public:
    int32_t CurrentGlobalLevelNumber() const override { return 1; }
    int32_t CurrentMissionNumber() const override { return mission; }
    int32_t CurrentChapterNumber() const override { return chapter; }
    const fendrel::ChapterSettings* CurrentChapterSetting() const override { return nullptr; }
    // The three events share one object that nothing here raises, so a stat rebuild in these tests
    // never comes from a chapter or mission change.
    engine::Event<>& OnLevelChanged() override { return _event; }
    engine::Event<>& OnMissionChanged() override { return _event; }
    engine::Event<>& OnChapterChanged() override { return _event; }
    void IncrementLevel() override {}
    void IncrementMission() override {}
    void IncrementChapter() override {}
    void SetLevel(int32_t) override {}
    void SetMission(int32_t) override {}
    void SetChapter(int32_t) override {}
    const fendrel::ChapterSettings* GetChapterSetting(int32_t) const override { return nullptr; }
    const fendrel::MissionSettings* GetMissionSettings(int32_t) const override { return nullptr; }
    void UpdateSkybox() override {}

    // Tests write these two directly. The service reads them when it calculates, so setting them
    // after Author() still takes effect.
    int32_t chapter = 1;
    int32_t mission = 1;

private:
    engine::Event<> _event;
};

// One aircraft "P" (Damage 0.5 L + 2.5, FireRate 10 L + 90, Range 5 L + 95, Income 0.02 L + 0.98) and
// the game upgrades the test authors.
class Stats : public MetaGameFixture {
protected:
    // Must run once before anything else touches the three service pointers, which are null until
    // then. It does not build the stats: each test calls Initialize() itself, after setting levels
    // and subscribing.
    void Author(const std::vector<UpgradeSpec>& upgrades,
                const AircraftSpec& plane = {.id = "P", .unlocked = true, .equipped = true}) {
        AddSettings("P", AircraftJson(plane));
        AddSettings("roster", RosterJson({"P"}));
        AddSettings("weapon_by_chapter", Linear(1, -1));          // +1 per chapter from chapter 2
        AddSettings("weapon_by_mission", Linear(0.25f, -0.25f));  // +1 from mission 5
        // The keys are kept so that the upgrade service below can load the same settings once the
        // game is open.
        for (const UpgradeSpec& row : upgrades) {
            AddSettings(row.id, UpgradeJson(row));
            _upgradeKeys.push_back(row.id);
        }
        // All settings are registered before this call; a test that needs an extra one, such as
        // "pin" below, adds it ahead of Author().
        Open();
        aircraft = &Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
        gameUpgrades = &Make<GameUpgradeInitializer>([&](GameUpgradeInitializer& g) {
            std::vector<const GameUpgradeSettings*> settings;
            for (const std::string& key : _upgradeKeys) {
                settings.push_back(Load<GameUpgradeSettings>(key));
            }
            g.SetGameUpgradeSettings(std::move(settings));
            g.Construct(save, *inventory);
        });
        // Made last because Construct() takes the upgrade and aircraft services made above.
        stats = &Make<StatInitializer>([&](StatInitializer& s) {
            s.SetWeaponLevelProgressions(Load<Progression>("weapon_by_chapter"),
                                         Load<Progression>("weapon_by_mission"));
            s.Construct(save, *gameUpgrades, *aircraft, chapters);
        });
    }
    // Writes the first saved record, which is P's, as P is the one aircraft in the roster. The new
    // level shows in the stats after the next Initialize().
    void SetAircraftLevel(int level) { Data().AircraftDatas.AircraftDataList.front().Level = level; }
    // The id must be one that was passed to Author(), since the record found is dereferenced
    // unchecked.
    void SetUpgradeLevel(const std::string& id, int level) {
        gameUpgrades->GetUpgradeData(id)->Level = level;
    }
    float Value(StatId id) { return stats->GetStatValue(id); }

    NumbersChapterManager chapters;
    AircraftInitializer* aircraft = nullptr;
    GameUpgradeInitializer* gameUpgrades = nullptr;
    StatInitializer* stats = nullptr;

private:
    std::vector<std::string> _upgradeKeys;
};

TEST_F(Stats, WithoutUpgradesTheCardValuesAtTheAircraftsLevelStand) {
    Author({});
    SetAircraftLevel(3);
    int initialized = 0;
    engine::Subscription counted = stats->OnInitialized().Subscribe([&] { ++initialized; });
    stats->Initialize();
    // At level 3 the card gives 0.5 * 3 + 2.5 = 4 damage, 10 * 3 + 90 = 120 fire rate, 5 * 3 + 95
    // = 110 range and 0.02 * 3 + 0.98 = 1.04 income.
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 4.0f);
    EXPECT_FLOAT_EQ(Value(StatId::FireRate), 120.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Range), 110.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Income), 1.04f);
    EXPECT_FLOAT_EQ(Value(StatId::Capacity), 0.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 0.0f);
    // Without an upgrade the count falls back to 1 and the weapon counts as 0, so the power is the
    // damage alone: 4 + 0 * 1.
    EXPECT_FLOAT_EQ(Value(StatId::Count), 1.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Power), 4.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Weapon), 0.0f);  // never held
    EXPECT_EQ(initialized, 1);
    // The upgrade lookup has its own defaults, value 0 and level 1, and does not report the stat's
    // fallback of 1.
    EXPECT_FLOAT_EQ(stats->GetUpgradeValue(StatId::Count, 0), 0.0f);
    EXPECT_EQ(stats->GetUpgradeLevel(StatId::Count), 1);
}

TEST_F(Stats, FireRateAndRangeUpgradesCountAtLevelOneWhateverWasBought) {
    Author({{.id = "fire", .stat = "FireRate", .value = Linear(10, 0)},
            {.id = "range", .stat = "Range", .value = Linear(3, 0)}});
    // If the bought levels counted, fire rate would gain 10 * 5 = 50 and range 3 * 4 = 12. The
    // expected gains are the level 1 values, 10 and 3, on top of the card's 100 each.
    SetUpgradeLevel("fire", 5);
    SetUpgradeLevel("range", 4);
    stats->Initialize();
    EXPECT_FLOAT_EQ(Value(StatId::FireRate), 100.0f + 10.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Range), 100.0f + 3.0f);
}

// Weapon value at (its level 2 + the chapter 2 and mission 5 bonus of 1 + 1) = 4; Count 2.9 -> 2.
TEST_F(Stats, PowerIsDamagePlusWeaponValueTimesCount) {
    Author({{.id = "weapon", .stat = "Weapon", .value = Linear(1, 0)},
            {.id = "count", .stat = "Count", .value = Linear(1, 0.9f)},
            {.id = "income", .stat = "Income", .value = Linear(0.1f, -0.1f)}});
    chapters.chapter = 2;
    chapters.mission = 5;
    SetUpgradeLevel("weapon", 2);
    SetUpgradeLevel("count", 2);
    SetUpgradeLevel("income", 3);
    stats->Initialize();
    // Chapter 2 gives 1 and mission 5 gives 0.25 * 5 - 0.25 = 1, so the weapon is valued at level
    // 2 + 2 = 4.
    EXPECT_EQ(stats->CalculateWeaponProgressionLevel(), 2);
    // The upgrade's value 2 * 1 + 0.9 = 2.9 replaces the default count of 1 instead of adding to
    // it, and is then cut to a whole number.
    EXPECT_FLOAT_EQ(Value(StatId::Count), 2.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Income), 1.0f + 0.2f);
    // Uses the whole count: 3 + 4 * 2 = 11, where the uncut 2.9 would give 14.6.
    EXPECT_FLOAT_EQ(Value(StatId::Power), 3.0f + 4.0f * 2.0f);
    EXPECT_EQ(stats->GetUpgradeLevel(StatId::Weapon), 4);
    // Level 0 asks for the value at the current level, which for the weapon includes the bonus;
    // any other level here is taken as given, so 7 yields 7.
    EXPECT_FLOAT_EQ(stats->GetUpgradeValue(StatId::Weapon, 0), 4.0f);
    EXPECT_FLOAT_EQ(stats->GetUpgradeValue(StatId::Weapon, 7), 7.0f);
    EXPECT_EQ(stats->GetUpgradeLevel(StatId::Count), 2);
    // The lookup returns the upgrade's raw value, so it differs from the stat's 2.
    EXPECT_FLOAT_EQ(stats->GetUpgradeValue(StatId::Count, 0), 2.9f);
}

// The expected bonus is the sum rounded down. Chapter 3 and mission 8 give 2 + 1.75 = 3.75, hence
// 3, and mission 4 alone gives 0.75, hence 0.
struct BonusCase {
    int chapter;
    int mission;
    int expected;
};

class WeaponBonus : public Stats, public ::testing::WithParamInterface<BonusCase> {};

// +1 per chapter from chapter 2 (L - 1) and +0.25 per mission from mission 2 (0.25 L - 0.25).
TEST_P(WeaponBonus, IsTheFloorOfTheChapterAndMissionParts) {
    const BonusCase& c = GetParam();
    Author({});
    chapters.chapter = c.chapter;
    chapters.mission = c.mission;
    // The bonus is worked out on demand from the progressions and the current numbers, so no
    // Initialize() is needed first.
    EXPECT_EQ(stats->CalculateWeaponProgressionLevel(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponBonus,
                         ::testing::Values(BonusCase{1, 1, 0}, BonusCase{1, 4, 0}, BonusCase{1, 5, 1},
                                           BonusCase{1, 8, 1}, BonusCase{2, 1, 1}, BonusCase{3, 8, 3}));

// 1.3 * 10 - 10 is 3 in single precision (and 2.999... in double).
TEST_F(Stats, TheWeaponBonusIsComputedInSinglePrecision) {
    AddSettings("pin", Linear(1.3f, -10));
    Author({});
    // Replaces both progressions after Construct(). A null mission progression adds nothing, which
    // leaves the chapter part alone to decide the result.
    stats->SetWeaponLevelProgressions(Load<Progression>("pin"), nullptr);
    chapters.chapter = 10;
    EXPECT_EQ(stats->CalculateWeaponProgressionLevel(), 3);
}

// The total is the upgrade's value, spent in steps of need; each step paid for is one level, up to
// maxValue levels. The last two fields are the expected level count and what is left over as
// progress.
struct CapacityCase {
    float total;
    float need;
    long long maxValue;
    float levels;
    float progress;
};

class CapacityWalk : public Stats, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityWalk, SplitsTheUpgradesValueIntoLevelsAndLeftover) {
    const CapacityCase& c = GetParam();
    // A slope of 0 makes total and need the same at each level, so a row's arithmetic stays
    // simple: 25 with a need of 10 pays for two levels and leaves 5.
    Author({{.id = "cap",
             .stat = "Capacity",
             .value = Linear(0, c.total),
             .additional = Linear(0, c.need),
             .maxValue = c.maxValue}});
    stats->Initialize();
    EXPECT_FLOAT_EQ(Value(StatId::Capacity), c.levels);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), c.progress);
    // For capacity the lookup returns the levels from the walk, not the raw total.
    EXPECT_FLOAT_EQ(stats->GetUpgradeValue(StatId::Capacity, 0), c.levels);
}

// With a need of 0 the total never shrinks, so only the limit of 1000 levels ends the walk, and
// all 25 remain as progress.
INSTANTIATE_TEST_SUITE_P(Table, CapacityWalk,
                         ::testing::Values(CapacityCase{25, 10, 9223372036854775807LL, 2, 5},
                                           CapacityCase{25, 10, 0, 0, 25},  // no maximum: all progress
                                           CapacityCase{25, 10, 1, 1, 15},  // stops after one level
                                           CapacityCase{25, 0, 9223372036854775807LL, 1000,
                                                        25},               // at most 1000
                                           CapacityCase{-5, 10, 0, 0, 0},  // never negative
                                           CapacityCase{5, 10, 8, 0, 5}));

// The capacity upgrade's additional values are 10, 14, 18 ... (4 L + 6); its value 24 makes two
// levels (10 + 14) with nothing left.
TEST_F(Stats, CapacityProgressGainsAtMostOneLevelPerAdditionAndCarriesNothing) {
    Author({{.id = "cap", .stat = "Capacity", .value = Linear(0, 24), .additional = Linear(4, 6)}});
    stats->Initialize();
    // The steps below depend on starting at level 2 with no progress, where the next need is 4 * 3
    // + 6 = 18.
    ASSERT_FLOAT_EQ(Value(StatId::Capacity), 2.0f);
    std::vector<StatId> changes;
    engine::Subscription counted =
        stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });
    stats->AddStatValue(StatId::Capacity, 99.0f, 10.0f);  // the value argument is not used
    EXPECT_FLOAT_EQ(Value(StatId::Capacity), 2.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 10.0f);
    stats->AddStatValue(StatId::Capacity, 0.0f, 8.0f);  // 18 reaches level 3's need of 18
    EXPECT_FLOAT_EQ(Value(StatId::Capacity), 3.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 0.0f);
    stats->AddStatValue(StatId::Capacity, 0.0f, 100.0f);  // far past level 4's 22: one level, no carry
    EXPECT_FLOAT_EQ(Value(StatId::Capacity), 4.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 0.0f);
    // Each of the three additions reports once, including the first, which gains no level.
    EXPECT_EQ(changes, std::vector<StatId>(3, StatId::Capacity));
}

TEST_F(Stats, CapacityAdditionsWithoutAnUpgradeOnlyReport) {
    Author({});
    stats->Initialize();
    std::vector<StatId> changes;
    engine::Subscription counted =
        stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });
    // With no upgrade there is no need to measure progress against, so the 50 is dropped, yet
    // listeners are still told.
    stats->AddStatValue(StatId::Capacity, 1.0f, 50.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 0.0f);
    EXPECT_EQ(changes, std::vector<StatId>{StatId::Capacity});
}

TEST_F(Stats, SettingTheCountRecomputesThePowerFirst) {
    Author({{.id = "weapon", .stat = "Weapon", .value = Linear(1, 0)}});
    stats->Initialize();  // damage 3, weapon 1, count 1
    std::vector<StatId> changes;
    engine::Subscription counted =
        stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });
    // The power is recomputed with the new count and reported ahead of it, so a listener that
    // hears about the count already reads the matching power.
    stats->SetStatValue(StatId::Count, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Count), 4.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Power), 3.0f + 4.0f);
    EXPECT_EQ(changes, (std::vector<StatId>{StatId::Power, StatId::Count}));
}

TEST_F(Stats, AddingToTheCountOnlyRecomputesThePower) {
    Author({{.id = "weapon", .stat = "Weapon", .value = Linear(2, 0)}});
    stats->Initialize();
    // Zeroing the power makes the recompute visible, since the right result would otherwise be
    // there from the build.
    stats->GetStat(StatId::Power)->SetValue(0.0f);
    std::vector<StatId> changes;
    engine::Subscription counted =
        stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });
    // The 3 is not added: the count stays 1 and the power is 3 + 2 * 1 = 5, where a count of 4
    // would give 11.
    stats->AddStatValue(StatId::Count, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Count), 1.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Power), 3.0f + 2.0f);
    EXPECT_EQ(changes, (std::vector<StatId>{StatId::Power, StatId::Count}));
}

TEST_F(Stats, OtherAdditionsChangeTheCurrentValue) {
    Author({});
    stats->Initialize();
    std::vector<StatId> changes;
    engine::Subscription counted =
        stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });
    stats->AddStatValue(StatId::Damage, 2.5f, 0.0f);
    stats->AddStatValue(StatId::Weapon, 2.5f, 0.0f);  // not held: nothing, not even an event
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 5.5f);
    EXPECT_EQ(changes, std::vector<StatId>{StatId::Damage});
    stats->SetStatValue(StatId::Weapon, 1.0f, 0.0f);  // absent: only the event
    EXPECT_EQ(changes, (std::vector<StatId>{StatId::Damage, StatId::Weapon}));
}

// A level's sequence: a +10 gate, a x2 gate and a chest on damage 3 (level 1).
TEST_F(Stats, ModifiersDuringALevelApplyInOrderAndARebuildDropsThem) {
    Author({});
    stats->Initialize();
    auto add = std::make_shared<StatModifier>();
    add->ModifierType = StatModifierType::Add;
    add->Value = 10.0f;
    auto multiply = std::make_shared<StatModifier>();
    multiply->ModifierType = StatModifierType::Multiply;
    multiply->Value = 2.0f;
    multiply->ProgressValue = 1.0f;
    stats->AddStatModifier(StatId::Damage, add);
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 13.0f);
    stats->AddStatModifier(StatId::Damage, multiply);
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 26.0f);
    // The addition lands on the modified value, 26 + 1 = 27, and is not doubled by the multiplier
    // added earlier.
    stats->AddStatValue(StatId::Damage, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 27.0f);
    EXPECT_FLOAT_EQ(Value(StatId::Power), 3.0f);  // the power takes the card's damage

    engine::LogCapture log;
    stats->AddStatModifier(StatId::Weapon, add);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stat Weapon not found!"));

    // A rebuild starts again from the card, so the modifiers and the added 1 are both gone.
    stats->Initialize();
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 3.0f);
    EXPECT_TRUE(stats->GetStat(StatId::Damage)->Modifiers().empty());
}

TEST_F(Stats, ModifiersBeforeTheFirstBuildAreIgnoredSilently) {
    Author({});
    engine::LogCapture log;
    auto add = std::make_shared<StatModifier>();
    add->ModifierType = StatModifierType::Add;
    add->Value = 10.0f;
    // Before the first build even Damage is missing, but no error is logged, unlike the missing
    // Weapon after a build above.
    stats->AddStatModifier(StatId::Damage, add);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 0.0f);
}

TEST_F(Stats, AMissingStatIsMadeAtZero) {
    Author({});
    stats->Initialize();
    std::shared_ptr<fendrel::Stat> weapon = stats->GetStat(StatId::Weapon);
    EXPECT_EQ(weapon->Id(), StatId::Weapon);
    EXPECT_FLOAT_EQ(weapon->CurrentValue(), 0.0f);
    EXPECT_FALSE(weapon->IsStatic());
    // The stat made on the first request is kept, so both calls return the same object.
    EXPECT_EQ(stats->GetStat(StatId::Weapon), weapon);
}

TEST_F(Stats, AircraftAndUpgradeChangesRebuildTheStats) {
    Author({{.id = "count", .stat = "Count", .value = Linear(1, 0)}});
    stats->Initialize();
    int initialized = 0;
    std::vector<StatId> changes;
    engine::Subscription a = stats->OnInitialized().Subscribe([&] { ++initialized; });
    engine::Subscription b = stats->OnStatChanged().Subscribe([&](StatId id) { changes.push_back(id); });

    // The second argument is the level to reach, not a step: level 2 gives 0.5 * 2 + 2.5 = 3.5,
    // while two levels more would give 4.
    aircraft->AddUpgrade("P", 2);
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 3.5f);
    aircraft->EquipAircraft("P");
    // One rebuild for the upgrade and one for equipping, even though P was already equipped.
    EXPECT_EQ(initialized, 2);

    // In a level the collection stops reporting coin changes, so the level's stats survive them.
    aircraft->TryUnsubscribe();
    Slot("item_coin").AddAmount(1000);
    EXPECT_EQ(initialized, 2);
    gameUpgrades->Upgrade("count", 2);
    EXPECT_FLOAT_EQ(Value(StatId::Count), 2.0f);
    EXPECT_EQ(initialized, 3);
    // A rebuild caused by a game upgrade also reports the upgraded stat, whereas the two aircraft
    // rebuilds above added no entry here.
    EXPECT_EQ(changes, std::vector<StatId>{StatId::Count});

    // In the main menu every coin change is an upgrade of the collection's affordability.
    aircraft->TrySubscribe();
    Slot("item_coin").AddAmount(1);
    EXPECT_EQ(initialized, 4);
}

// A record whose aircraft the content no longer has is ignored: with no other, there is nothing to
// build from and the last good stats stay.
TEST_F(Stats, ABuildWithoutAircraftSettingsKeepsTheLastStats) {
    Author({});
    stats->Initialize();
    // Moves damage from 3 to 4, so that a rebuild, which would bring back 3, can be told apart
    // from stats that were kept.
    stats->AddStatValue(StatId::Damage, 1.0f, 0.0f);
    Data().AircraftDatas.AircraftDataList.front().Id = "retired";
    int initialized = 0;
    engine::Subscription counted = stats->OnInitialized().Subscribe([&] { ++initialized; });
    engine::LogCapture log;
    stats->Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no aircraft record"));
    EXPECT_FLOAT_EQ(Value(StatId::Damage), 4.0f);
    // A failed build does not announce itself as initialized.
    EXPECT_EQ(initialized, 0);
}

TEST_F(Stats, NoSubscriptionOutlivesTheService) {
    Author({});
    stats->Initialize();
    // The aircraft and upgrade services live on after the stat service, so a handler left on their
    // events would call into a destroyed object. The counts are read after one more frame has run.
    engine::Destroy(&stats->GetGameObject());
    engine.Frame(0.016f);
    EXPECT_EQ(aircraft->OnEquip().HandlerCount(), 0u);
    EXPECT_EQ(aircraft->OnUpgrade().HandlerCount(), 0u);
    EXPECT_EQ(gameUpgrades->OnUpgrade().HandlerCount(), 0u);
}

}  // namespace
}  // namespace fendreltest
