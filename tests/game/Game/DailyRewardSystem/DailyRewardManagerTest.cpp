/*
 * Checks a daily reward that counts completed levels, hands out loot boxes at set counts and
 * starts over once a UTC midnight has passed. The fixture stores a fresh record dated by a fake
 * clock, constructs the manager with the save, a recording loot manager and that clock, and then
 * gives it the settings. From there Complete raises the count, TryClaim grants what is due, and
 * Initialize applies a reset that has come due. The recorded boxes and display requests show what
 * the manager asked for without any real loot being involved.
 */
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardManager.h"

#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/game/Support/ContentFolder.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace fendrel;
using namespace std::chrono;

namespace {

// With the time left out the result is midnight, so Utc(2024, 2, 29) can be used directly as a
// reset moment.
system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days(year_month_day{year(y), month(mo), day(d)}) + hours(h) + minutes(mi) + seconds(s);
}

// Records what the daily reward asks of the loot manager.
class RecordingLootManager final : public ILootManager {
public:
    // Kept in the order of the calls, since the tests compare the whole sequence of rarities.
    std::vector<Rarity> boxes;
    int displayRequests = 0;

    // Both events can share one object because this class never raises either.
    engine::Event<>& OnRequireLootBox() override { return _event; }
    engine::Event<>& OnRequireLootItem() override { return _event; }
    const fendrel::RaritySettings* RaritySettings() const override { return nullptr; }
    const LootEntry* CurrentLootBox() const override { return nullptr; }
    const std::vector<LootEntry>& CurrentLootItemEntries() const override { return _none; }
    std::vector<LootEntry> CurrentLootBoxEntries() const override { return {}; }
    std::vector<LootEntry> CurrentTempLootEntries() const override { return {}; }
    // Both overloads note only the rarity, so the tests hold whichever one the manager calls.
    void AddBox(Rarity rarity) override { boxes.push_back(rarity); }
    void AddBox(const LootBox*, Rarity rarity) override { boxes.push_back(rarity); }
    void AddItems(std::vector<LootEntry>) override {}
    void UpgradeCurrentLootBox(float) override {}
    void OpenCurrentLootBox() override {}
    void RequireLootBoxDisplay() override { ++displayRequests; }
    void RequireLootItemDisplay() override {}
    void AddTempLootItem(const LootItem*, int32_t) override {}
    void AddInventoryItem(const InventoryItem*, int32_t) override {}
    void AddLootItem(const LootItem*, int32_t) override {}
    void ClearTempLootItems() override {}
    float GetCoinProgressMultiplier() const override { return 1.0f; }
    void ResetCoins() override {}

private:
    engine::Event<> _event;
    // Backs the getter above that returns a reference, which needs a list that outlives the call.
    std::vector<LootEntry> _none;
};

class DailyRewardFixture : public ::testing::Test {
protected:
    DailyRewardFixture() {
        // Each key is the number of completed levels at which its box falls due: 1, 3 and 5.
        content.AddSettings("daily", R"({"$type": "DailyRewardSettings", "_lootBoxRewards": [
            {"Key": 1, "Value": "Common"}, {"Key": 3, "Value": "Rare"}, {"Key": 5, "Value": "Epic"}]})");
        content.Open();
        // The record takes its date from the fake clock, which fixes the first reset at the
        // midnight after it.
        save.PersistentData().DailyRewardData = DailyRewardData(clock.UtcNow());
        manager.Construct(save, loot, &clock);
        manager.SetDailyRewardSettings(content.Load<DailyRewardSettings>("daily"));
        // Subscribed last, so updates raised during the set-up above are not counted.
        updates = manager.OnUpdate().Subscribe([this] { ++updateCount; });
    }

    void PassIntroduction() {
        save.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
            TutorialsManager::GameplayIntroTutorialId);
    }

    engine::Engine engine;
    content_test::ContentFolder content;
    fendreltest::MemorySaveLoadService save;
    // 2024 is a leap year, so the next midnight opens 29 February and not 1 March.
    engine::FakeClock clock{Utc(2024, 2, 28, 13, 0, 0)};
    RecordingLootManager loot;
    engine::GameObject& go = engine::GameObject::Create("DailyReward");
    DailyRewardManager& manager = go.AddComponent<DailyRewardManager>();
    engine::Subscription updates;
    int updateCount = 0;
};

TEST_F(DailyRewardFixture, ClaimsWhatIsDueOnceAndThenNothing) {
    PassIntroduction();
    for (int i = 0; i < 3; ++i) {
        manager.Complete(1);
    }
    // Three completed levels reach keys 1 and 3 but not 5, so two boxes are due and both come from
    // a single claim.
    EXPECT_EQ(manager.TryClaim(), 2);
    EXPECT_EQ(loot.boxes, (std::vector<Rarity>{Rarity::Common, Rarity::Rare}));
    EXPECT_EQ(manager.Claimed(), 2);

    EXPECT_EQ(manager.TryClaim(), 0);
    EXPECT_EQ(loot.displayRequests, 2);  // pending boxes are shown even when nothing was due

    // The argument is an amount: 3 + 2 = 5 reaches the last key.
    manager.Complete(2);
    EXPECT_EQ(manager.TryClaim(), 1);
    EXPECT_EQ(loot.boxes.back(), Rarity::Epic);

    const int requests = loot.displayRequests;
    // The result tells two empty claims apart: 0 when nothing is due yet, and -1 when no reward is
    // left for the day. The latter asks for no display.
    EXPECT_EQ(manager.TryClaim(), -1);  // the whole day is claimed
    EXPECT_EQ(loot.displayRequests, requests);
    EXPECT_EQ(loot.boxes.size(), 3u);
}

TEST_F(DailyRewardFixture, LevelsBeforeTheIntroductionDoNotCount) {
    manager.Complete(1);
    EXPECT_EQ(manager.Completed(), 0);
    EXPECT_EQ(updateCount, 0);
    PassIntroduction();
    manager.Complete(1);
    // The count is 1 and not 2: the level completed before the introduction is dropped, not saved
    // up.
    EXPECT_EQ(manager.Completed(), 1);
    EXPECT_EQ(updateCount, 1);
}

TEST_F(DailyRewardFixture, AFreshRecordResetsAtTheComingUtcMidnight) {
    EXPECT_EQ(manager.ResetDateTime(), Utc(2024, 2, 29));
}

// Where no reset is expected, nextReset repeats the moment already stored.
struct ResetCase {
    const char* name;
    system_clock::time_point now;
    bool resets;
    system_clock::time_point nextReset;
};
class DailyReset : public DailyRewardFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(DailyReset, StartsANewDayOnceTheResetMomentHasCome) {
    const ResetCase& c = GetParam();
    PassIntroduction();
    // Four levels reach keys 1 and 3, which leaves both a count and a claim for the reset to wipe.
    manager.Complete(4);
    manager.TryClaim();
    ASSERT_EQ(manager.Claimed(), 2);
    // The steps above may have raised updates of their own, so counting starts again here.
    updateCount = 0;

    clock.Set(c.now);
    // Called after the clock has moved, since this is where the stored reset moment is compared
    // with the time.
    manager.Initialize();

    EXPECT_EQ(manager.Completed(), c.resets ? 0 : 4) << c.name;
    EXPECT_EQ(manager.Claimed(), c.resets ? 0 : 2) << c.name;
    // The next reset is the midnight after the current time, not the old one plus a day: from 3
    // March 08:00 it is 4 March, even though the missed reset lay on 29 February.
    EXPECT_EQ(manager.ResetDateTime(), c.nextReset) << c.name;
    EXPECT_EQ(updateCount, c.resets ? 1 : 0) << c.name;
}

// The record was made at 2024-02-28 13:00 UTC, so its reset falls on 2024-02-29 00:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyReset,
    ::testing::Values(
        ResetCase{"a second before midnight", Utc(2024, 2, 28, 23, 59, 59), false, Utc(2024, 2, 29)},
        ResetCase{"exactly midnight", Utc(2024, 2, 29, 0, 0, 0), true, Utc(2024, 3, 1)},
        ResetCase{"a second after midnight", Utc(2024, 2, 29, 0, 0, 1), true, Utc(2024, 3, 1)},
        ResetCase{"the last second of the new day", Utc(2024, 2, 29, 23, 59, 59), true, Utc(2024, 3, 1)},
        ResetCase{"days later, across a month", Utc(2024, 3, 3, 8, 0, 0), true, Utc(2024, 3, 4)}));

TEST_F(DailyRewardFixture, ValidatorRequiresAscendingKeys) {
    content.AddSettings("daily_bad", R"({"$type": "DailyRewardSettings", "_lootBoxRewards": [
        {"Key": 3, "Value": "Rare"}, {"Key": 1, "Value": "Common"}]})");
    // Validation covers the fixture's own "daily" settings too, so exactly one problem also shows
    // that ascending keys are accepted.
    const engine::ValidationReport report = content.Validate();
    // Stops the test on a mismatch, because the lines below index the first problem.
    ASSERT_EQ(report.problems.size(), 1u) << report.ToString();
    EXPECT_NE(report.problems[0].find("keys must ascend"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[0].find("daily_bad"), std::string::npos) << report.problems[0];
}

}  // namespace
