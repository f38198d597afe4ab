/*
 * Drives PublisherSdk through a real Engine: listeners subscribe, Initialize starts a delay, and
 * Engine::Frame advances it until the ready report goes out. The analytics tests call the level
 * methods, then read back the JSON lines written under the save folder, whose location is a static
 * override that TempSaveFolder sets and clears. A LogCapture has to exist before the calls whose
 * messages it is asked about.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Clock.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/sdk/PublisherSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class TempSaveFolder {
public:
    // Needs a running test, since current_test_info() is null outside one. The process id and test
    // name keep parallel runs apart, and leftovers under the same name go first because the
    // analytics file is appended to. The folder itself is not created here.
    TempSaveFolder() {
        _path = std::filesystem::temp_directory_path() /
                ("sdk-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_path);
        SaveFolder::SetOverride(_path);
    }
    ~TempSaveFolder() {
        // The override is static state, so it is cleared before the folder goes; later tests would
        // otherwise inherit a deleted path.
        SaveFolder::SetOverride({});
        std::filesystem::remove_all(_path);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(PublisherSdk, ReadyReachesEarlyAndLateListenersExactlyOnce) {
    Engine engine;
    PublisherSdk& sdk = engine.Service<PublisherSdk>();
    int early = 0;
    int late = 0;
    int dropped = 0;
    sdk.SubscribeReady([&](bool initialized, bool) {
        EXPECT_TRUE(initialized);
        ++early;
    });
    const int id = sdk.SubscribeReady([&](bool, bool) { ++dropped; });
    sdk.UnsubscribeReady(id);

    // A delay of 0.5 spans two frames of 0.25: the first leaves it short, the second reaches it.
    // These values are exact in binary, so rounding cannot push the report into a third frame.
    sdk.Initialize(0.5f);
    engine.Frame(0.25f);
    EXPECT_FALSE(sdk.IsReady());
    EXPECT_EQ(early, 0);
    engine.Frame(0.25f);
    EXPECT_TRUE(sdk.IsReady());
    EXPECT_EQ(early, 1);

    sdk.SubscribeReady([&](bool initialized, bool) {
        EXPECT_TRUE(initialized);
        ++late;
    });
    EXPECT_EQ(late, 1);  // at once, no frame needed

    sdk.Initialize();  // a second initialisation reports nothing new
    // Five more frames give a wrongly repeated report time to show up in the counters.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.25f);
    }
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(PublisherSdk, ZeroDelayReportsLaterInTheSameFrame) {
    Engine engine;
    PublisherSdk& sdk = engine.Service<PublisherSdk>();
    int calls = 0;
    sdk.Initialize();
    sdk.SubscribeReady([&](bool, bool) { ++calls; });  // subscribed after the call, before the report
    EXPECT_EQ(calls, 0);
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
}

TEST(PublisherSdk, ListenerSubscribingDuringTheReportIsCalledOnce) {
    Engine engine;
    PublisherSdk& sdk = engine.Service<PublisherSdk>();
    int inner = 0;
    // The inner subscription happens while the listeners are being called. The second frame would
    // expose a listener that was called at once and then queued again.
    sdk.SubscribeReady([&](bool, bool) { sdk.SubscribeReady([&](bool, bool) { ++inner; }); });
    sdk.Initialize();
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(inner, 1);
}

TEST(PublisherSdk, LevelEventsLandInTheAnalyticsFileAndTheLog) {
    TempSaveFolder folder;
    LogCapture log;
    Engine engine;
    PublisherSdk& sdk = engine.Service<PublisherSdk>();
    // 2024-05-01T12:00:00.250Z
    FakeClock clock(std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250)));
    sdk.SetClock(&clock);

    // One frame before the first event and another before the rest, hence "frame":1 in the first
    // line and "frame":2 in the others.
    engine.Frame(0.1f);
    sdk.LevelStarted("ch1_m1_lv1");
    engine.Frame(0.1f);
    sdk.LevelFinished(true, 12.5f, "ch1_m1_lv1");
    // JSON has no NaN, so the score must come out as null, and the quotes in the level name must
    // be escaped to keep the line parseable.
    sdk.LevelFinished(false, std::nanf(""), "lv\"2\"");
    sdk.GameInteractable();

    EXPECT_EQ(sdk.AnalyticsFile(), folder.Path() / "analytics.jsonl");
    const std::vector<std::string> lines = Lines(sdk.AnalyticsFile());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        lines[0],
        R"({"event":"level_started","level":"ch1_m1_lv1","frame":1,"time":"2024-05-01T12:00:00.250Z"})");
    EXPECT_EQ(lines[1], R"({"event":"level_finished","level":"ch1_m1_lv1","completed":true,"score":12.5,)"
                        R"("frame":2,"time":"2024-05-01T12:00:00.250Z"})");
    EXPECT_EQ(lines[2], R"({"event":"level_finished","level":"lv\"2\"","completed":false,"score":null,)"
                        R"("frame":2,"time":"2024-05-01T12:00:00.250Z"})");
    EXPECT_EQ(lines[3], R"({"event":"game_interactable","frame":2,"time":"2024-05-01T12:00:00.250Z"})");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "level_started ch1_m1_lv1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "level_finished ch1_m1_lv1"));
}

TEST(PublisherSdk, FileIsAppendedAcrossRuns) {
    TempSaveFolder folder;
    for (int run = 0; run < 2; ++run) {
        // The engine lives for one pass of the loop, so the second run starts with new services
        // and finds the first run's file on disk.
        Engine engine;
        engine.Service<PublisherSdk>().LevelStarted("run" + std::to_string(run));
    }
    const std::vector<std::string> lines = Lines(folder.Path() / PublisherSdk::kAnalyticsFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"run0\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"run1\""), std::string::npos);
}

TEST(PublisherSdk, UnwritableFileCostsTheLineNotTheGame) {
    TempSaveFolder folder;
    // A directory at the file's path makes opening it for writing fail even for root, which
    // permission bits would not.
    std::filesystem::create_directories(folder.Path() /
                                        PublisherSdk::kAnalyticsFileName);  // a folder in the way
    LogCapture log;
    Engine engine;
    engine.Service<PublisherSdk>().LevelStarted("lv1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "event lost"));
}

}  // namespace
}  // namespace engine
