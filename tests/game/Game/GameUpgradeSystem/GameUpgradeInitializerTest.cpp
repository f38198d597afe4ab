/*
 * Runs upgrade purchases against a real save and inventory, from authored settings to the coins
 * left over. A test writes its upgrades with Author, builds the system with Create, then buys and
 * reads the result through Record. The price comes from the settings and the current progress, the
 * coins from the item_coin slot, and the level and step live in the save's records. Author has to
 * come before Create, which loads the settings by the ids Author remembered.
 */
#include "tests/game/Game/GameUpgradeSystem/GameUpgradeTestContent.h"

#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"

#include <gmock/gmock.h>

namespace fendreltest {
namespace {

using fendrel::GameUpgradeInitializer;
using fendrel::GameUpgradeSettings;
using fendrel::StatId;
using fendrel::UpgradeData;

class GameUpgrades : public MetaGameFixture {
protected:
    // Adds every row before the single Open, and remembers the ids in the order given.
    void Author(const std::vector<UpgradeSpec>& specs) {
        for (const UpgradeSpec& row : specs) {
            AddSettings(row.id, UpgradeJson(row));
            _keys.push_back(row.id);
        }
        Open();
    }
    // The settings are loaded and handed over before Construct, so the save and inventory are
    // connected to an object that already knows its upgrades.
    GameUpgradeInitializer& Create() {
        return Make<GameUpgradeInitializer>([&](GameUpgradeInitializer& g) {
            std::vector<const GameUpgradeSettings*> settings;
            for (const std::string& key : _keys) {
                settings.push_back(Load<GameUpgradeSettings>(key));
            }
            g.SetGameUpgradeSettings(std::move(settings));
            g.Construct(save, *inventory);
        });
    }
    // Returns the save's own record, so a test can change it in place. The reference points into a
    // vector and must not be kept across a push_back. A missing id throws, which fails the test at
    // once.
    UpgradeData& Record(const std::string& id) {
        for (UpgradeData& record : Data().UpgradesData.UpgradeDatas) {
            if (record.Id == id) {
                return record;
            }
        }
        throw std::runtime_error("no record " + id);
    }

private:
    // Ids in authored order. That order decides where new records go in the save and which upgrade
    // wins when two share a stat.
    std::vector<std::string> _keys;
};

// Existing records keep their place and values, and only missing ones are appended. "count" is
// both saved and authored, so it is not added twice; "old" has no settings any more and still
// stays.
TEST_F(GameUpgrades, FreshSaveGetsARecordPerUpgradeAtLevelOneAndKeepsOthers) {
    UpgradeData stale("old");
    stale.Level = 4;
    Data().UpgradesData.UpgradeDatas.push_back(stale);
    UpgradeData kept("count");
    kept.Level = 3;
    kept.Initial = 2;
    Data().UpgradesData.UpgradeDatas.push_back(kept);
    Author({{.id = "weapon"},
            {.id = "count", .stat = "Count"},
            {.id = "cap", .stat = "Capacity", .additional = Linear(1, 1)}});
    Create();
    std::vector<std::string> ids;
    for (const UpgradeData& record : Data().UpgradesData.UpgradeDatas) {
        ids.push_back(record.Id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"old", "count", "weapon", "cap"}));
    EXPECT_EQ(Record("old").Level, 4);
    EXPECT_EQ(Record("count").Level, 3);
    EXPECT_EQ(Record("weapon").Level, 1);
    EXPECT_EQ(Record("weapon").Step, 0);
}

// Two upgrades share the stat Count, and the one authored first is found.
TEST_F(GameUpgrades, LooksUpByIdAndByStat) {
    Author({{.id = "weapon"}, {.id = "count", .stat = "Count"}, {.id = "count2", .stat = "Count"}});
    GameUpgradeInitializer& upgrades = Create();
    EXPECT_EQ(upgrades.GetSettings("count")->Id(), "count");
    EXPECT_EQ(upgrades.GetSettings("none"), nullptr);
    const GameUpgradeSettings* found = nullptr;
    ASSERT_TRUE(upgrades.TryGetSettingsByStat(StatId::Count, found));
    EXPECT_EQ(found->Id(), "count");
    // found still points to "count" from the lookup before, so the null check below shows that a
    // failed lookup clears it.
    EXPECT_FALSE(upgrades.TryGetSettingsByStat(StatId::Income, found));
    EXPECT_EQ(found, nullptr);
    // Addresses are compared: the lookup must return the record in the save itself, not a copy.
    EXPECT_EQ(upgrades.GetUpgradeData("weapon"), &Record("weapon"));
    EXPECT_EQ(upgrades.GetUpgradeData("none"), nullptr);
}

// steps is the authored number of steps per level; level and step are what the record holds after
// the purchases.
struct StepCase {
    int steps;
    int purchases;
    int level;
    int step;
};

class GameUpgradeSteps : public GameUpgrades, public ::testing::WithParamInterface<StepCase> {};

// Every purchase raises OnUpgrade once, including those that only fill a step.
TEST_P(GameUpgradeSteps, PurchasesAdvanceStepsThenLevels) {
    const StepCase c = GetParam();
    Author({{.id = "weapon", .steps = c.steps}});
    GameUpgradeInitializer& upgrades = Create();
    std::vector<std::string> heard;
    engine::Subscription counted =
        upgrades.OnUpgrade().Subscribe([&](const std::string& id) { heard.push_back(id); });
    // Far more than the few purchases cost, so coins never limit a row.
    Slot("item_coin").AddAmount(100000);
    for (int i = 0; i < c.purchases; ++i) {
        // The target is read from the record each time, because it stays the same while steps are
        // filling and moves on only after a level.
        upgrades.Upgrade("weapon", Record("weapon").Level + 1);
    }
    EXPECT_EQ(Record("weapon").Level, c.level);
    EXPECT_EQ(Record("weapon").Step, c.step);
    EXPECT_EQ(heard, std::vector<std::string>(static_cast<size_t>(c.purchases), "weapon"));
}

// With 0 or -1 steps each purchase is a full level. With 3 steps, four purchases go to step 1,
// step 2, level 2 at step 0, then level 2 at step 1.
INSTANTIATE_TEST_SUITE_P(Table, GameUpgradeSteps,
                         ::testing::Values(StepCase{0, 1, 2, 0}, StepCase{0, 3, 4, 0}, StepCase{-1, 2, 3, 0},
                                           StepCase{3, 1, 1, 1}, StepCase{3, 2, 1, 2}, StepCase{3, 3, 2, 0},
                                           StepCase{3, 4, 2, 1}));

// row is the upgrade to author; level, mission and chapter are the arguments of the price query.
struct PriceCase {
    const char* what;
    UpgradeSpec row;
    int level;
    int mission;
    int chapter;
    int expected;
};

class GameUpgradePrices : public GameUpgrades, public ::testing::WithParamInterface<PriceCase> {};

// Asks the settings directly, without an initializer, so the result is the raw price before the
// purchase code treats negative ones as zero.
TEST_P(GameUpgradePrices, SumChapterMissionAndLevelPartsThenTruncate) {
    const PriceCase& c = GetParam();
    Author({c.row});
    EXPECT_EQ(Load<GameUpgradeSettings>(c.row.id)->GetCoinPrice(c.level, c.mission, c.chapter), c.expected)
        << c.what;
}

// Linear(a, b) gives a * x + b. In the row by level, mission and chapter that is 10 * 2 = 20, plus
// 5 * 2 - 5 = 5, plus 40 * 1 - 40 = 0, so 25. Absent mission and chapter progressions add nothing.
// Truncation goes toward zero, so -7.5 becomes -7, and a sum too large for an int is held at the
// largest int.
INSTANTIATE_TEST_SUITE_P(
    Table, GameUpgradePrices,
    ::testing::Values(
        // 20.1 + (5.2 + 10.6) = 35.9 in single precision.
        PriceCase{"all three parts",
                  {.id = "u",
                   .price = Linear(0, 10.6f),
                   .missionPrice = Linear(0, 5.2f),
                   .chapterPrice = Linear(0, 20.1f)},
                  2,
                  3,
                  2,
                  35},
        // Truncated, not rounded: half-to-even would give 14 for 13.5.
        PriceCase{"13.5 truncates", {.id = "u", .price = Linear(0, 13.5f)}, 2, 1, 1, 13},
        PriceCase{"price part only", {.id = "u", .price = Linear(0, 12.9f)}, 2, 5, 3, 12},
        PriceCase{"by level, mission and chapter",
                  {.id = "u",
                   .price = Linear(10, 0),
                   .missionPrice = Linear(5, -5),
                   .chapterPrice = Linear(40, -40)},
                  2,
                  2,
                  1,
                  25},
        PriceCase{"a huge price saturates", {.id = "u", .price = Linear(0, 1e12f)}, 2, 1, 1, 2147483647},
        PriceCase{
            "a negative price stays negative here", {.id = "u", .price = Linear(0, -7.5f)}, 2, 1, 1, -7}));

TEST_F(GameUpgrades, APurchaseIsPricedByTheCurrentMissionAndChapter) {
    Author({{.id = "weapon",
             .price = Linear(10, 0),
             .missionPrice = Linear(5, -5),
             .chapterPrice = Linear(40, -40)}});
    GameUpgradeInitializer& upgrades = Create();
    // Changed after Create, so the price must be worked out from the progress at the time of
    // asking, not at construction.
    Data().ProgressData.Mission = 2;
    Data().ProgressData.Chapter = 2;
    Slot("item_coin").AddAmount(64);
    EXPECT_FALSE(upgrades.UpgradeAvailable("weapon", 2));  // 40 + (5 + 20) = 65
    // Exactly 65 coins is enough, and the purchase then leaves 0.
    Slot("item_coin").AddAmount(1);
    EXPECT_TRUE(upgrades.UpgradeAvailable("weapon", 2));
    upgrades.Upgrade("weapon", 2);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 0);
    EXPECT_FALSE(upgrades.UpgradeAvailable("none", 2));
}

// Upgrade does not ask whether the player can pay; that is what UpgradeAvailable is for, and
// callers should check it first. Level 2 costs 20 here against 5 coins, and the balance stops at 0
// instead of going to -15.
TEST_F(GameUpgrades, BuyingWithoutTheCoinsStillLevelsUpAndFloorsTheCoinsAtZero) {
    Author({{.id = "weapon"}});
    GameUpgradeInitializer& upgrades = Create();
    Slot("item_coin").AddAmount(5);
    upgrades.Upgrade("weapon", 2);
    EXPECT_EQ(Record("weapon").Level, 2);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 0);
}

// A negative price would pay the player for buying; it counts as free and is reported.
TEST_F(GameUpgrades, ANegativePriceCountsAsZero) {
    Author({{.id = "weapon", .price = Linear(0, -50)}});
    GameUpgradeInitializer& upgrades = Create();
    Slot("item_coin").AddAmount(10);
    // Capturing starts before both calls, so the error may come from the availability check or
    // from the purchase.
    engine::LogCapture log;
    EXPECT_TRUE(upgrades.UpgradeAvailable("weapon", 2));
    upgrades.Upgrade("weapon", 2);
    // The 10 coins are neither charged nor increased by 50.
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 10);
    EXPECT_EQ(Record("weapon").Level, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prices level 2 at -50 coins"));
}

// An unknown id is logged as an error and goes no further: no coins are taken and no listener is
// called.
TEST_F(GameUpgrades, UnknownUpgradesAreReportedAndCostNothing) {
    Author({{.id = "weapon"}});
    GameUpgradeInitializer& upgrades = Create();
    Slot("item_coin").AddAmount(100);
    int heard = 0;
    engine::Subscription counted = upgrades.OnUpgrade().Subscribe([&](const std::string&) { ++heard; });
    engine::LogCapture log;
    upgrades.Upgrade("none", 2);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 100);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "none"));
}

// Reset walks the save's records rather than the settings, so "old", which has no settings, is
// reset too. Level and Step change while Initial is kept.
TEST_F(GameUpgrades, ResetBringsEveryRecordBackToLevelOneSilently) {
    Author({{.id = "weapon", .steps = 3}, {.id = "count", .stat = "Count"}});
    GameUpgradeInitializer& upgrades = Create();
    UpgradeData stale("old");
    stale.Level = 5;
    stale.Initial = 3;
    // Added after Create, so reset has to read the list as it is when called. It also comes before
    // the Record calls below, since push_back can move the records.
    Data().UpgradesData.UpgradeDatas.push_back(stale);
    Record("weapon").Step = 2;
    Record("weapon").Level = 4;
    Record("count").Level = 3;
    int heard = 0;
    engine::Subscription counted = upgrades.OnUpgrade().Subscribe([&](const std::string&) { ++heard; });
    upgrades.ResetUpgrades();
    for (const UpgradeData& record : Data().UpgradesData.UpgradeDatas) {
        EXPECT_EQ(record.Level, 1) << record.Id;
        EXPECT_EQ(record.Step, 0) << record.Id;
    }
    EXPECT_EQ(Record("old").Initial, 3);
    EXPECT_EQ(heard, 0);
}

// Spending counts as much as earning, so the two coin changes give 2. The gem change is ignored,
// as the upgrade is paid in item_coin.
TEST_F(GameUpgrades, EveryCoinChangeRaisesOnUpdate) {
    Author({{.id = "weapon"}});
    GameUpgradeInitializer& upgrades = Create();
    int updates = 0;
    engine::Subscription counted = upgrades.OnUpdate().Subscribe([&] { ++updates; });
    Slot("item_coin").AddAmount(10);
    Slot("item_coin").AddAmount(-3);
    Slot("item_gem").AddAmount(1);
    EXPECT_EQ(updates, 2);
}

// Linear(2, 0) at level 3 gives 6, and Linear(4, 6) at level 2 gives 8 + 6 = 14. An upgrade
// without an additional progression reads 0 there.
TEST_F(GameUpgrades, ValuesComeFromTheProgressions) {
    Author({{.id = "cap", .stat = "Capacity", .value = Linear(2, 0), .additional = Linear(4, 6)},
            {.id = "weapon"}});
    const GameUpgradeSettings* cap = Load<GameUpgradeSettings>("cap");
    EXPECT_FLOAT_EQ(cap->GetValueFor(3), 6.0f);
    EXPECT_FLOAT_EQ(cap->GetAdditionalValueFor(2), 14.0f);
    EXPECT_FLOAT_EQ(Load<GameUpgradeSettings>("weapon")->GetAdditionalValueFor(2), 0.0f);
    EXPECT_EQ(cap->MaxLevel(), 10);
    EXPECT_EQ(cap->StatReference(), StatId::Capacity);
}

}  // namespace
}  // namespace fendreltest
