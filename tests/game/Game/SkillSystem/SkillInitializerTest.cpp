/*
 * Tests the skill collection against a save: creating records, unlocking by cards, upgrading, and
 * drawing the skills offered on cards. A test authors its skills, creates the collection, then
 * changes records or inventory slots and reads the result back from the save. Records that should
 * already exist are put into the save before the collection is created. Draws run on scripted
 * random numbers, which lets the tests state exact levels and check the ranges asked for; one test
 * uses the real generator to compare frequencies with the weights.
 */
#include "tests/game/Game/SkillSystem/SkillTestContent.h"

#include "game/Scripts/Data/SkillsData/SkillDatas.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace fendreltest {
namespace {

using fendrel::SkillData;
using fendrel::SkillInfo;
using fendrel::SkillInitializer;
using fendrel::SkillsContainer;
using fendrel::SkillSettings;

class Skills : public SkillFixture {
protected:
    // Adds the skills (container order) and opens the content.
    void Author(const std::vector<SkillSpec>& specs) {
        // The keys keep the order of the specs, which becomes the container order. It is
        // independent of each skill's unlock order. Settings outside the container must be added
        // before this call, since it opens the content.
        std::vector<std::string> keys;
        for (const SkillSpec& row : specs) {
            AddSettings(row.id, SkillJson(row));
            keys.push_back(row.id);
        }
        AddSettings("skills", ContainerJson(keys));
        Open();
    }
    SkillInitializer& Create(engine::IRandom* rng = nullptr) {
        return Make<SkillInitializer>([&](SkillInitializer& s) {
            s.SetSkillsContainer(Load<SkillsContainer>("skills"));
            // Without a generator of its own, a test gets the scripted one.
            s.Construct(save, *inventory, rng != nullptr ? rng : &random);
        });
    }
    // Returns the record in the save itself, so a test can change it in place. A missing id throws
    // and so ends the test with its name.
    SkillData& Record(const std::string& id) {
        for (SkillData& record : Data().SkillDatas.SkillDataList) {
            if (record.Id == id) {
                return record;
            }
        }
        throw std::runtime_error("no record " + id);
    }
    std::vector<std::string> RecordIds() {
        std::vector<std::string> ids;
        for (const SkillData& record : Data().SkillDatas.SkillDataList) {
            ids.push_back(record.Id);
        }
        return ids;
    }

    // Tests queue the answers in ints and floats, and read the requested ranges from intCalls and
    // floatCalls.
    ScriptedRandom random;
};

TEST_F(Skills, FreshSaveAddsEveryRecordAndTheLowestOrderStartsUnlocking) {
    Author({{.id = "A", .order = 2}, {.id = "B", .order = 1}});
    SkillInitializer& skills = Create();
    // Records follow the container order, while the settings list below is sorted by unlock order,
    // so "B" comes first there.
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Record("A").IsUnlocking);
    EXPECT_TRUE(Record("B").IsUnlocking);
    EXPECT_EQ(Record("A").Level, 1);
    ASSERT_EQ(skills.SkillSettingsList().size(), 2u);
    EXPECT_EQ(skills.SkillSettingsList()[0]->Id(), "B");  // by unlock order
    EXPECT_EQ(skills.GetSkillSettings("A")->Id(), "A");
    EXPECT_EQ(skills.GetSkillSettings("missing"), nullptr);
}

TEST_F(Skills, ExistingRecordsAreKeptAndOnlyMissingOnesAdded) {
    SkillData kept("B");
    kept.Level = 4;
    kept.IsUnlocked = true;
    Data().SkillDatas.SkillDataList.push_back(kept);
    Author({{.id = "A", .order = 2}, {.id = "B", .order = 1}});
    Create();
    // The saved record keeps its place and the missing one is appended, so the order differs from
    // the container's A, B.
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Record("B").Level, 4);
    EXPECT_TRUE(Record("A").IsUnlocking);  // B is unlocked already
}

TEST_F(Skills, UnlockCardsGoToTheUnlockingSkillAndNeverStayInTheInventory) {
    Author({{.id = "A", .order = 2, .required = 10}, {.id = "B", .order = 1, .required = 10}});
    SkillInitializer& skills = Create();
    int unlocks = 0;
    engine::Subscription counted = skills.OnUnlock().Subscribe([&] { ++unlocks; });

    Slot("item_card_skill_unlock").AddAmount(7);
    EXPECT_EQ(Record("B").UnlockCards, 7);
    EXPECT_FALSE(Record("B").IsUnlocked);
    EXPECT_EQ(Slot("item_card_skill_unlock").CurrentAmount(), 0);
    // The event reports every arrival of cards, even one that unlocks nothing yet.
    EXPECT_EQ(unlocks, 1);

    Slot("item_card_skill_unlock").AddAmount(5);
    // 7 + 5 = 12 against a requirement of 10. The surplus is not carried over, so "A" starts
    // unlocking from 0.
    EXPECT_EQ(Record("B").UnlockCards, 12);  // the extra two stay with B
    EXPECT_TRUE(Record("B").IsUnlocked);
    EXPECT_TRUE(Record("A").IsUnlocking);
    EXPECT_EQ(Record("A").UnlockCards, 0);
    EXPECT_EQ(Slot("item_card_skill_unlock").CurrentAmount(), 0);
    EXPECT_EQ(unlocks, 2);
}

TEST_F(Skills, UnlockCardsWithNothingUnlockingAreDropped) {
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    int unlocks = 0;
    engine::Subscription counted = skills.OnUnlock().Subscribe([&] { ++unlocks; });
    Slot("item_card_skill_unlock").AddAmount(9);
    EXPECT_EQ(Record("A").UnlockCards, 0);
    // The cards leave the inventory even though no skill takes them, and the event is still
    // raised.
    EXPECT_EQ(Slot("item_card_skill_unlock").CurrentAmount(), 0);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Skills, CompletelyLockedSkillsNeverStartUnlocking) {
    // "Soon" has the lower order and would come first if it were not completely locked.
    Author({{.id = "Soon", .order = 0, .locked = true}, {.id = "Next", .order = 5}});
    Create();
    EXPECT_FALSE(Record("Soon").IsUnlocking);
    EXPECT_TRUE(Record("Next").IsUnlocking);
}

// A record saved for a skill that was since removed: the walk reports it and goes on, and the
// cards pass it by instead of reading a requirement it no longer has.
TEST_F(Skills, StaleRecordsAreReportedAndSkipped) {
    SkillData stale("gone");
    stale.IsUnlocking = true;
    Data().SkillDatas.SkillDataList.push_back(stale);
    Author({{.id = "A", .order = 1, .required = 3}});
    engine::LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error! SkillSettings for gone is Null."));
    EXPECT_TRUE(Record("A").IsUnlocking);

    // The stale record stands first in the list and is marked as unlocking. The cards must still
    // reach "A", whose requirement of 3 they meet exactly.
    Slot("item_card_skill_unlock").AddAmount(3);
    EXPECT_EQ(Record("gone").UnlockCards, 0);
    EXPECT_TRUE(Record("A").IsUnlocked);
}

TEST_F(Skills, AddUpgradeRaisesTheLevelAndAlwaysReportsIt) {
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    int upgrades = 0;
    engine::Subscription counted = skills.OnUpgrade().Subscribe([&] { ++upgrades; });
    // The second argument does not decide the level: with 99 it still goes from 1 to 2. An unknown
    // id changes no record but is reported as well, which makes two.
    skills.AddUpgrade("A", 99);
    EXPECT_EQ(Record("A").Level, 2);
    skills.AddUpgrade("missing", 1);
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(Record("A").Level, 2);
}

TEST_F(Skills, CoinAndUpgradeCardChangesReportUpgradesUntilDestroyed) {
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    int upgrades = 0;
    engine::Subscription counted = skills.OnUpgrade().Subscribe([&] { ++upgrades; });
    Slot("item_coin").AddAmount(10);
    Slot("item_card_skill").AddAmount(1);
    Slot("item_gem").AddAmount(1);
    // Coins and skill cards count, gems do not.
    EXPECT_EQ(upgrades, 2);
    engine::Destroy(&skills.GetGameObject());
    // The frame completes the destruction; coins added after it must no longer be reported.
    engine.Frame(0.016f);
    Slot("item_coin").AddAmount(10);
    EXPECT_EQ(upgrades, 2);
}

struct AffordCase {
    int level;
    int64_t cards;
    int64_t coins;
    bool upgradable;
};

class SkillAffordability : public Skills, public ::testing::WithParamInterface<AffordCase> {};

// Level 2 of the authored skill costs 4 cards and 60 coins; level 7 is the top.
TEST_P(SkillAffordability, NeedsBothPricesOfTheNextLevel) {
    const AffordCase c = GetParam();
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    // Set after the collection was created, so the answer has to come from the record as it is
    // now.
    Record("A").Level = c.level;
    Slot("item_card_skill").AddAmount(c.cards);
    Slot("item_coin").AddAmount(c.coins);
    EXPECT_EQ(skills.HasUpgradableSkill(), c.upgradable);
}

// The authored prices rise by 4 cards and 60 coins a level, so level 7 costs 6 * 4 = 24 cards and
// 6 * 60 = 360 coins.
INSTANTIATE_TEST_SUITE_P(Table, SkillAffordability,
                         ::testing::Values(AffordCase{1, 4, 60, true},    // exactly the price of level 2
                                           AffordCase{1, 3, 60, false},   // a card short
                                           AffordCase{1, 4, 59, false},   // a coin short
                                           AffordCase{6, 24, 360, true},  // level 7 is still bought
                                           AffordCase{7, 1000, 100000, false}));  // at the top

TEST_F(Skills, CardPricesAreTruncated) {
    // A price of 12.9 cards is met by 12, as the fraction is cut off and not rounded up to 13. The
    // coin price is zero, so the cards alone decide.
    Author({{.id = "A", .unlocked = true, .cardPrice = Linear(0, 12.9f), .coinPrice = Linear(0, 0)}});
    SkillInitializer& skills = Create();
    Slot("item_card_skill").AddAmount(12);
    EXPECT_TRUE(skills.HasUpgradableSkill());
}

TEST_F(Skills, LockedSkillsAreNotUpgradable) {
    Author({{.id = "A", .order = 1}});
    SkillInitializer& skills = Create();
    Slot("item_card_skill").AddAmount(100);
    Slot("item_coin").AddAmount(1000);
    // The inventory covers the price many times over, so being locked is the only thing in the
    // way.
    EXPECT_FALSE(skills.HasUpgradableSkill());
    EXPECT_EQ(skills.GetUnlockedUpgradableSkillData(), nullptr);
    Record("A").IsUnlocked = true;
    // The result points at the record in the save, not at a copy. At level 7 there is nothing left
    // to buy and it is null again.
    EXPECT_EQ(skills.GetUnlockedUpgradableSkillData(), &Record("A"));
    Record("A").Level = 7;
    EXPECT_EQ(skills.GetUnlockedUpgradableSkillData(), nullptr);
}

struct RollCase {
    int level;
    float r;
    int expected;
};

class SkillLevelRoll : public Skills, public ::testing::WithParamInterface<RollCase> {};

// Weights from level 1: stays 40, level 2 28, 3 20, 4 10, 5 1.4, 6 0.5 (99.9 in all).
TEST_P(SkillLevelRoll, TheFirstLevelWhoseRunningSumReachesTheRollWins) {
    const RollCase c = GetParam();
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    Record("A").Level = c.level;
    random.ints = {0};
    // At the top level no roll is queued, because there is no higher level to reach.
    if (c.level <= 6) {
        random.floats = {c.r};
    }
    const std::vector<SkillInfo> cards = skills.SelectSkillsForCards(1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].Level, c.expected);
    EXPECT_EQ(Record("A").Level, c.level);  // a card never changes the saved level
}

// From level 1 the running sums are 40, 68, 88, 98, 99.4 and 99.9. A roll of 40 still stays at 1
// and 40.01 gives 2; 88.5 lies between 88 and 98 and gives 4. From level 3 the sums start afresh
// at 20, so 20.01 gives 4.
INSTANTIATE_TEST_SUITE_P(Table, SkillLevelRoll,
                         ::testing::Values(RollCase{1, 0.0f, 1}, RollCase{1, 40.0f, 1},
                                           RollCase{1, 40.01f, 2}, RollCase{1, 68.0f, 2},
                                           RollCase{1, 88.5f, 4}, RollCase{1, 99.4f, 5},
                                           RollCase{1, 99.9f, 6}, RollCase{3, 20.0f, 3},
                                           RollCase{3, 20.01f, 4}, RollCase{6, 0.5f, 6},
                                           RollCase{7, 0.0f, 7}));

TEST_F(Skills, TheRollRangeIsTheSumOfTheWeightsFromTheCardsLevel) {
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    Record("A").Level = 3;
    random.ints = {0};
    random.floats = {0.0f};
    skills.SelectSkillsForCards(1);
    ASSERT_EQ(random.floatCalls.size(), 1u);
    EXPECT_FLOAT_EQ(random.floatCalls[0].first, 0.0f);
    // 20 + 10 + 1.4 + 0.5 = 31.9; the weights of levels 1 and 2 are left out.
    EXPECT_FLOAT_EQ(random.floatCalls[0].second, 31.9f);
}

TEST_F(Skills, OneAvailableSkillFillsEveryPlaceWithOneEntryRolledAgainEachTime) {
    Author({{.id = "A", .unlocked = true}, {.id = "Locked", .order = 2}});
    SkillInitializer& skills = Create();
    random.ints = {0, 0, 0};
    random.floats = {50.0f,  // 1 -> 2
                     30.0f,  // from 2: 28 < 30 <= 48 -> 3
                     0.0f};  // from 3: stays
    const std::vector<SkillInfo> cards = skills.SelectSkillsForCards(3);
    // The three cards share one entry. Each roll starts from the level the last one reached, and
    // the final 3 shows on all of them, the first included.
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"A", 3}, {"A", 3}, {"A", 3}}));
    // The pool loses one place with each draw, so the range shrinks from 3 to 1.
    EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{0, 3}, {0, 2}, {0, 1}}));
}

TEST_F(Skills, ARepeatedEntryIsTheSameCardInBothPlaces) {
    Author({{.id = "A", .unlocked = true}, {.id = "B", .unlocked = true}});
    SkillInitializer& skills = Create();
    // The pool is [A, B, A]: take the second A, then B, then the first A.
    random.ints = {2, 1, 0};
    // The first roll takes "A" from 1 to 2, since 40 < 50 <= 68. "B" stays at 1, and the second
    // "A" rolls from 2 and stays there.
    random.floats = {50.0f, 0.0f, 0.0f};
    const std::vector<SkillInfo> cards = skills.SelectSkillsForCards(3);
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"A", 2}, {"B", 1}, {"A", 2}}));
}

TEST_F(Skills, DrawsOfferOnlySkillsThatAreUnlockedAndNotCompletelyLocked) {
    Author({{.id = "Default", .order = 1, .unlocked = true},
            {.id = "Bought", .order = 2},
            {.id = "Closed", .order = 3},
            {.id = "Soon", .order = 4, .unlocked = true, .locked = true}});
    SkillInitializer& skills = Create();
    Record("Bought").IsUnlocked = true;
    Record("Bought").Level = 5;
    // Index 0 works twice because the drawn skill leaves the pool and "Bought" moves to the front.
    // A roll of 0 keeps each skill at its saved level, hence the 5.
    random.ints = {0, 0};
    random.floats = {0.0f, 0.0f};
    const std::vector<SkillInfo> cards = skills.SelectSkillsForCards(2);
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"Default", 1}, {"Bought", 5}}));
}

TEST_F(Skills, NoAvailableSkillGivesNoCardsAndSaysSo) {
    Author({{.id = "A", .order = 1}});
    SkillInitializer& skills = Create();
    engine::LogCapture log;
    // No random numbers are queued: with an empty pool the method logs the error and returns
    // before it draws.
    EXPECT_TRUE(skills.SelectSkillsForCards(3).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No skill is available"));
}

TEST_F(Skills, AnAmountBelowThreeGivesThatManyCards) {
    Author({{.id = "A", .unlocked = true}, {.id = "B", .unlocked = true}});
    SkillInitializer& skills = Create();
    random.ints = {0, 0};
    random.floats = {0.0f, 0.0f};
    EXPECT_EQ(skills.SelectSkillsForCards(2).size(), 2u);
    // The queued numbers are used up by now, so an amount of 0 must not draw at all.
    EXPECT_TRUE(skills.SelectSkillsForCards(0).empty());
}

TEST_F(Skills, RiggedDrawsTakeOnlyTheGivenSkills) {
    Author({{.id = "A", .unlocked = true}, {.id = "B", .unlocked = true}});
    SkillInitializer& skills = Create();
    random.ints = {0, 0, 0};
    random.floats = {0.0f, 0.0f, 0.0f};
    // "B" alone is repeated to fill the three places, although "A" is available too.
    const std::vector<SkillInfo> cards = skills.SelectRiggedSkillsForCards({skills.GetSkillSettings("B")}, 3);
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"B", 1}, {"B", 1}, {"B", 1}}));
}

TEST_F(Skills, RiggedDrawsWithoutAnAvailableSkillDrawFromEverySkillOnce) {
    Author({{.id = "A", .unlocked = true}, {.id = "Closed", .order = 2}});
    SkillInitializer& skills = Create();
    random.ints = {0, 0, 0};
    random.floats = {0.0f, 0.0f, 0.0f};
    engine::LogCapture log;
    const std::vector<SkillInfo> cards =
        skills.SelectRiggedSkillsForCards({skills.GetSkillSettings("Closed")}, 3);
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"A", 1}, {"A", 1}, {"A", 1}}));
}

TEST_F(Skills, ASkillWithoutARecordIsDrawnAtLevelOneWhenUnlockedByDefault) {
    // Added before Author, which opens the content, and left out of the container, so no record is
    // made for it. The draw then relies on its default unlock and on level 1.
    AddSettings("Outside", SkillJson({.id = "Outside", .unlocked = true}));
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    random.ints = {0, 0, 0};
    random.floats = {0.0f, 0.0f, 0.0f};
    const std::vector<SkillInfo> cards =
        skills.SelectRiggedSkillsForCards({Load<SkillSettings>("Outside")}, 3);
    EXPECT_EQ(cards, (std::vector<SkillInfo>{{"Outside", 1}, {"Outside", 1}, {"Outside", 1}}));
}

TEST_F(Skills, RandomAvailableSkillIsOfferedAtLevelTwo) {
    Author({{.id = "A", .order = 1}, {.id = "Soon", .order = 2, .locked = true}, {.id = "C", .order = 3}});
    SkillInitializer& skills = Create();
    Record("C").Level = 6;
    random.ints = {1};
    const std::optional<SkillInfo> skill = skills.GetRandomAvailableSkill(false);
    ASSERT_TRUE(skill.has_value());
    // Index 1 among "A" and "C" is "C". Neither has to be unlocked, and the saved level 6 is
    // ignored in favour of 2.
    EXPECT_EQ(*skill, (SkillInfo{"C", 2}));
    EXPECT_EQ(random.intCalls.back(), (std::pair<int, int>{0, 2}));  // "Soon" is not among them
}

TEST_F(Skills, RandomAvailableSkillIsNoneWhenEverySkillIsCompletelyLocked) {
    Author({{.id = "Soon", .locked = true}});
    SkillInitializer& skills = Create();
    // An empty optional stands for no choice; nothing is drawn from an empty list.
    EXPECT_FALSE(skills.GetRandomAvailableSkill(true).has_value());
}

TEST_F(Skills, ChosenSkillsAndTheSelectedIdLiveInMemory) {
    Author({{.id = "A", .unlocked = true}});
    SkillInitializer& skills = Create();
    int updates = 0;
    engine::Subscription counted = skills.OnSkillUpdated().Subscribe([&] { ++updates; });
    EXPECT_TRUE(skills.CurrentSkills().empty());
    std::vector<SkillInfo> chosen{{"A", 3}};
    skills.ApplySelectedSkills(chosen);
    // Clearing the caller's list shows that the collection keeps its own copy.
    chosen.clear();
    EXPECT_EQ(skills.CurrentSkills(), (std::vector<SkillInfo>{{"A", 3}}));
    EXPECT_EQ(updates, 1);
    skills.SetSelectedSkill("A");
    EXPECT_EQ(skills.SelectedSkillId(), "A");
}

// With the engine's seeded generator, a level-1 card lands on each level about as often as the
// weights say (40, 28, 20, 10, 1.4, 0.5 of 99.9).
TEST_F(Skills, SeededDrawsFollowTheLevelChances) {
    Author({{.id = "A", .unlocked = true}});
    // A fixed seed makes the counts the same on every run, so the test cannot fail by chance.
    engine::Random seeded(1234);
    SkillInitializer& skills = Create(&seeded);
    constexpr int draws = 200000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        // Drawing does not change the saved level, so every draw starts from level 1 again.
        ++counts[skills.SelectSkillsForCards(1).at(0).Level];
    }
    const std::map<int, double> weights{{1, 40.0}, {2, 28.0}, {3, 20.0}, {4, 10.0}, {5, 1.4}, {6, 0.5}};
    for (const auto& [level, weight] : weights) {
        const double expected = weight / 99.9;
        const double seen = static_cast<double>(counts[level]) / draws;
        // With 200000 draws the standard error for the 40 weight is about 0.0011, so 0.005 leaves
        // more than four times that.
        EXPECT_NEAR(seen, expected, 0.005) << "level " << level;
    }
    // Level 7 has no weight from level 1. The loop above looks up levels 1 to 6 only, so it cannot
    // have added an entry for 7 itself.
    EXPECT_EQ(counts.count(7), 0u);
}

}  // namespace
}  // namespace fendreltest
