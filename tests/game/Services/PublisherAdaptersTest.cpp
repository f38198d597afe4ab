// The adapters to the publisher's SDK: the start-up gate, the analytics service, the level name,
// and the development stand-ins that only log.
#include "game/Scripts/Services/ABTesting/DevABTestingService.h"
#include "game/Scripts/Services/Advertising/DevAdvertisingService.h"
#include "game/Scripts/Services/Analytics/AnalyticsLevelName.h"
#include "game/Scripts/Services/Analytics/DevAnalyticsService.h"
#include "game/Scripts/Services/Analytics/MirelleAnalyticsService.h"
#include "game/Scripts/Services/GDPR/DevGDPRService.h"
#include "game/Scripts/Services/ProjectInitialization/DevSystemsInitializer.h"
#include "game/Scripts/Services/ProjectInitialization/MirelleSystemsInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/sdk/PublisherSdk.h"
#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Data/TutorialProgressData.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fendrel;

namespace {

// The callback runs inside the request itself, and its argument is true although both reported
// flags were false.
TEST(SystemsGate, ReadyBeforeTheRequestAnswersAtOnceWithTrue) {
    engine::Engine engine;
    MirelleSystemsInitializer gate;
    gate.OnMirelleInitialized(false, false);
    std::vector<bool> heard;
    gate.GetNotifiedWhenSystemDidInitialized([&](bool ready) { heard.push_back(ready); });
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST(SystemsGate, ARequestBeforeReadinessRunsOnceAtTheReportWithTrueWhateverTheFlags) {
    engine::Engine engine;
    MirelleSystemsInitializer gate;
    std::vector<bool> heard;
    // Kept by the gate until the report, which then calls it directly; no frame is run here.
    gate.GetNotifiedWhenSystemDidInitialized([&](bool ready) { heard.push_back(ready); });
    EXPECT_TRUE(heard.empty());
    gate.OnMirelleInitialized(false, false);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

// The gate holds one callback, so a later request replaces an earlier one that was still waiting.
TEST(SystemsGate, OfTwoRequestsBeforeReadinessOnlyTheSecondRuns) {
    engine::Engine engine;
    MirelleSystemsInitializer gate;
    std::vector<std::string> heard;
    gate.GetNotifiedWhenSystemDidInitialized([&](bool) { heard.push_back("first"); });
    gate.GetNotifiedWhenSystemDidInitialized([&](bool) { heard.push_back("second"); });
    gate.OnMirelleInitialized(true, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    // The callback is kept: another report runs it again (its owner guards against that).
    gate.OnMirelleInitialized(true, true);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(SystemsGate, StartingItStartsTheSdkWhichReportsOnce) {
    engine::Engine engine;
    MirelleSystemsInitializer gate;
    int heard = 0;
    gate.StartSystemsInitialization();
    gate.GetNotifiedWhenSystemDidInitialized([&](bool) { ++heard; });
    // Either state is accepted, so the test does not depend on how fast the SDK starts.
    EXPECT_TRUE(engine::PublisherSdk::Get().IsInitializing() || engine::PublisherSdk::Get().IsReady());
    // Gives the SDK several frames to report; the surplus ones also show that the report is not
    // repeated.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_TRUE(gate.IsInitialized());
    EXPECT_EQ(heard, 1);
}

TEST(SystemsGate, AGateGoneBeforeTheReportIsNotCalled) {
    engine::Engine engine;
    {
        // The inner scope destroys the gate while the SDK still has its report to make. The frame
        // after it would reach a dead object if the listener did not notice, and the SDK must
        // become ready all the same.
        MirelleSystemsInitializer gate;
        gate.StartSystemsInitialization();
    }
    engine.Frame(0.02f);  // the SDK reports to a listener whose gate is gone
    EXPECT_TRUE(engine::PublisherSdk::Get().IsReady());
}

TEST(MirelleAnalytics, LevelEventsReachTheSdkAndInteractableStopsAtTheAdapter) {
    fendreltest::TempFolder folder;
    // Set before the engine is created so that the analytics file lands in the temporary folder.
    engine::SaveFolder::SetOverride(folder.Path());
    {
        engine::Engine engine;
        MirelleAnalyticsService analytics;
        analytics.OnGameStarted("ch1_m3_lv2");
        analytics.OnGameFinished(true, 0, "ch1_m3_lv2");
        analytics.OnGameInteractable();
    }
    // Reset only after the engine is gone, so nothing it writes on the way out lands elsewhere,
    // and later tests do not inherit the folder.
    engine::SaveFolder::SetOverride({});
    const std::string lines = folder.Read("analytics.jsonl");
    // Searched as a fragment, which leaves the rest of the line free but fixes the order of these
    // fields.
    EXPECT_NE(lines.find("\"event\":\"level_started\",\"level\":\"ch1_m3_lv2\""), std::string::npos) << lines;
    EXPECT_NE(
        lines.find("\"event\":\"level_finished\",\"level\":\"ch1_m3_lv2\",\"completed\":true,\"score\":0"),
        std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("game_interactable"), std::string::npos) << lines;
}

// With introPassed false the other numbers have no influence: chapter 2, mission 5, level 3 is
// still "tutorial". With it true they are written without padding, as in ch12_m10_lv101.
struct LevelNameCase {
    bool introPassed;
    int32_t chapter, mission, missionLevel;
    const char* expected;
};
class LevelName : public ::testing::TestWithParam<LevelNameCase> {};

TEST_P(LevelName, IsTheChapterMissionAndLevelOrTutorial) {
    const LevelNameCase c = GetParam();
    ProgressData progress;
    progress.Chapter = c.chapter;
    progress.Mission = c.mission;
    progress.MissionLevel = c.missionLevel;
    TutorialProgressData tutorials;
    if (c.introPassed) {
        // An unrelated id goes in first, so a lookup that stopped at the first entry would fail.
        tutorials.PassedTutorialIds.push_back("daily_reward_tutorial");
        tutorials.PassedTutorialIds.push_back(TutorialsManager::GameplayIntroTutorialId);
    }
    EXPECT_EQ(AnalyticsLevelName(progress, tutorials), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelName,
                         ::testing::Values(LevelNameCase{false, 1, 1, 1, "tutorial"},
                                           LevelNameCase{false, 2, 5, 3, "tutorial"},
                                           LevelNameCase{true, 1, 3, 2, "ch1_m3_lv2"},
                                           LevelNameCase{true, 12, 10, 101, "ch12_m10_lv101"}));

TEST(DevelopmentStandIns, LogWhatTheSdkWouldHaveDone) {
    // Has to be in place before the first call, as the lines are compared from the very start.
    engine::LogCapture log;
    DevAnalyticsService analytics;
    analytics.OnGameStarted("tutorial");
    analytics.OnGameFinished(true, 2.5f, "tutorial");
    analytics.OnGameInteractable();
    DevSystemsInitializer gate;
    gate.StartSystemsInitialization();
    bool ready = false;
    // This request logs nothing, which is why nine calls leave eight lines.
    gate.GetNotifiedWhenSystemDidInitialized([&](bool r) { ready = r; });
    DevAdvertisingService ads;
    bool rewarded = false;
    // The reward is granted at once, with no frame and no engine; rewarded is a local that the
    // callback writes by reference.
    ads.ShowRewardedAd("revive", [&](bool r) { rewarded = r; });
    ads.SetInterstitialAdsDisplayConditions(30, 60, 3, 15);
    ads.HideBanner();
    DevGDPRService gdpr;
    gdpr.ShowGDPRSettings();

    const std::vector<std::string> expected = {"OnGameStarted: tutorial",
                                               "OnGameFinished: True : 2.5 : tutorial",
                                               "Game Became Interactable",
                                               "Start Systems Initialization",
                                               "Show Rewarded: revive",
                                               "Ads setted to: 30/60/3/15",
                                               "Hide Banner",
                                               "Show GDPR Settings"};
    // A differing count stops the test here, before the loop could index past the shorter list.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].text, expected[i]);
    }
    EXPECT_TRUE(ready);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(ads.IsRewardedAvailable());
}

}  // namespace
