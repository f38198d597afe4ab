// The content download step: nothing to fetch ends it after a second; a download shows its MiB;
// every failure ends the step without failing its task, and the download is always released.
#include "game/Scripts/Services/AssetManagement/LoadingOperations/ContentDownloadingOperation.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/DownloadingOperation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fendrel;

namespace {

// 50 ms frames: twenty make a second, and two make the tenth of a second between progress updates.
constexpr float kDt = 0.05f;

// A download whose progress reading can break.
class BreakingDownload final : public DownloadHandle {
public:
    // Throws in the middle of the progress loop, which tests the path where the download neither
    // succeeds nor reports a failure.
    float PercentComplete() const override { throw std::runtime_error("the connection dropped"); }
};

// A catalogue whose answers are plain fields that a test sets before Load, and which records what
// it was asked for. Its tasks finish without suspending, so the time a test measures comes from
// the operation's own waits.
class ScriptedCatalogue final : public IContentCatalogue {
public:
    int64_t downloadSize = 0;
    bool failUpdateCheck = false;
    std::vector<std::string> updates;
    bool breakDownload = false;
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> locationRequests;
    std::shared_ptr<DownloadHandle> download;
    int releases = 0;

    engine::Task<> InitializeAsync() override { co_return; }
    engine::Task<std::vector<std::string>> CheckForCatalogUpdates() override {
        if (failUpdateCheck) {
            // The co_return below makes this function a coroutine, so the exception is delivered
            // through the task and appears where the task is awaited.
            throw std::runtime_error("Unable to check for catalog updates");
        }
        co_return updates;
    }
    engine::Task<std::vector<ResourceLocator>> UpdateCatalogs(std::vector<std::string> catalogs) override {
        // Needs at least one name, since front() on an empty vector is undefined. The operation
        // must therefore ask for an update just when the check found something.
        co_return std::vector<ResourceLocator>{{catalogs.front() + "-updated", {"remote_a"}}};
    }
    std::vector<ResourceLocator> ResourceLocators() const override {
        // Key "b" is in both locators on purpose, to show whether duplicates are kept.
        return {{"local", {"a", "b"}}, {"extra", {"b", "c"}}};
    }
    engine::Task<std::vector<ResourceLocation>> LoadResourceLocations(
        std::vector<std::string> keys) override {
        locationRequests.push_back(keys);
        std::vector<ResourceLocation> locations;
        for (const std::string& key : keys) {
            locations.push_back({key, key});
        }
        co_return locations;
    }
    engine::Task<int64_t> GetDownloadSize(std::vector<ResourceLocation>) override { co_return downloadSize; }
    std::shared_ptr<DownloadHandle> DownloadDependencies(const std::string& label) override {
        labels.push_back(label);
        // Kept in a field so the test can drive the transfer. The field is null until a download
        // has been requested, so tests run frames before they use it.
        download = breakDownload ? std::make_shared<BreakingDownload>() : std::make_shared<DownloadHandle>();
        return download;
    }
    void Release(const std::shared_ptr<DownloadHandle>& handle) override {
        // Counted so that tests can tell exactly one release from none or two.
        ++releases;
        handle->Invalidate();
    }
};

class Downloading : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    ScriptedCatalogue catalogue;

    // Steps the engine until its unscaled clock has advanced by the given time. The small
    // tolerance absorbs rounding in the summed frame times: Run(0.2f) takes four frames of 0.05 s
    // and not a fifth.
    void Run(float seconds) {
        const double until = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < until - 1e-6) {
            engine.Frame(kDt);
        }
    }
};

TEST_F(Downloading, NothingToDownloadEndsCompletedAfterOneSecond) {
    DownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    // Nothing has run but Load itself, so these values are those the step shows while it waits out
    // its second.
    EXPECT_EQ(operation.State(), LoadingState::Initializing);
    EXPECT_FLOAT_EQ(operation.Progress(), 0.5f);
    EXPECT_EQ(operation.Description(), "Download content...");
    // 0.9 s and then 1.1 s in total lie on either side of the one-second wait.
    Run(0.9f);
    EXPECT_FALSE(load.IsCompleted());
    Run(0.2f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(operation.State(), LoadingState::Completed);
    EXPECT_FLOAT_EQ(operation.Progress(), 1.0f);
    EXPECT_EQ(operation.Description(), "Download content...");
    // An empty list means that DownloadDependencies was never called.
    EXPECT_TRUE(catalogue.labels.empty());
    // The locations asked for are those of every key of every locator.
    ASSERT_EQ(catalogue.locationRequests.size(), 1u);
    // Keys are passed on in locator order and without removing duplicates, hence "b" twice.
    EXPECT_EQ(catalogue.locationRequests[0], (std::vector<std::string>{"a", "b", "b", "c"}));
}

TEST_F(Downloading, ADownloadShowsItsMebibytesEveryTenthOfASecond) {
    // 3 << 20 is 3145728 bytes, which is 3 MiB.
    catalogue.downloadSize = 3 << 20;
    DownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    Run(1.0f);
    EXPECT_EQ(operation.State(), LoadingState::Downloading);
    EXPECT_EQ(catalogue.labels, (std::vector<std::string>{"label"}));
    EXPECT_FLOAT_EQ(operation.DownloadSizeMb(), 3.0f);

    // 3 << 19 is 1572864 bytes, or 1.5 MiB: half of the total, in line with the 0.5 given beside
    // it.
    catalogue.download->SetProgress(0.5f, 3 << 19);
    // Three frames, a little more than the tenth of a second between updates, so at least one
    // update has read the new values.
    Run(0.15f);
    EXPECT_EQ(operation.Description(), "1.5Mb/3Mb");
    EXPECT_FLOAT_EQ(operation.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(operation.DownloadedMb(), 1.5f);

    catalogue.download->SetProgress(1.0f, 3 << 20);
    catalogue.download->Finish(DownloadStatus::Succeeded);
    Run(0.2f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(operation.State(), LoadingState::Completed);
    EXPECT_EQ(catalogue.releases, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Downloading, TheContentDownloadFetchesTheRemoteLabel) {
    catalogue.downloadSize = 1 << 20;
    ContentDownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    Run(1.0f);
    // The derived operation differs here in the label it asks for: "remote", where the base
    // operation asks for "label".
    EXPECT_EQ(catalogue.labels, (std::vector<std::string>{"remote"}));
    catalogue.download->Finish(DownloadStatus::Succeeded);
    Run(0.2f);
    EXPECT_EQ(operation.State(), LoadingState::Completed);
}

// When the check reports updates, the locators returned by UpdateCatalogs take the place of the
// local ones, so "a", "b" and "c" are not requested. The size is still 0, so the step ends after
// its one-second wait.
TEST_F(Downloading, UpdatedCataloguesGiveTheLocatorsWhoseSizeIsMeasured) {
    catalogue.updates = {"remote_catalogue"};
    DownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    Run(1.1f);
    ASSERT_EQ(catalogue.locationRequests.size(), 1u);
    EXPECT_EQ(catalogue.locationRequests[0], (std::vector<std::string>{"remote_a"}));
    EXPECT_EQ(operation.State(), LoadingState::Completed);
}

TEST_F(Downloading, AFailingCatalogueUpdateEndsFailedWithOneErrorAndTheTaskEndsNormally) {
    catalogue.failUpdateCheck = true;
    DownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    // No frame is run: the failure ends the step inside Load, before any wait.
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.IsFaulted());
    // A failure ahead of the download leaves the state Failed, unlike one during the download,
    // which ends Completed. Callers must look at the state, because the task does not fault in
    // either case.
    EXPECT_EQ(operation.State(), LoadingState::Failed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to check for catalog updates. Initializing 0"));
}

// One way for a download to go wrong. With breakLoop set the handle throws on its own and `status`
// is not used; otherwise the test finishes the handle with `status`. `error` is the text expected
// in the log.
struct DownloadEnd {
    bool breakLoop;
    DownloadStatus status;
    const char* error;
};
// Uses WithParamInterface because Downloading already derives from Test; TestWithParam would bring
// in a second Test base.
class DownloadEnds : public Downloading, public ::testing::WithParamInterface<DownloadEnd> {};

// However the download ends, its handle is released and the step ends Completed.
TEST_P(DownloadEnds, ReleaseTheDownloadAndCompleteTheStep) {
    const DownloadEnd end = GetParam();
    catalogue.downloadSize = 1 << 20;
    catalogue.breakDownload = end.breakLoop;
    DownloadingOperation operation(catalogue);
    engine::Task<> load = operation.Load(nullptr);
    Run(1.0f);
    // A breaking download stops the loop by itself, so it is not finished by hand.
    if (!end.breakLoop) {
        catalogue.download->Finish(end.status);
    }
    Run(0.2f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_EQ(operation.State(), LoadingState::Completed);
    EXPECT_EQ(catalogue.releases, 1);
    // Exactly one error, so the failure is neither swallowed nor reported again on the way out.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, end.error));
}

INSTANTIATE_TEST_SUITE_P(Table, DownloadEnds,
                         ::testing::Values(DownloadEnd{false, DownloadStatus::Failed,
                                                       "Error while downloading catalog dependencies"},
                                           DownloadEnd{true, DownloadStatus::None,
                                                       "the connection dropped"}));

TEST_F(Downloading, AnOperationDroppedMidWaitEndsQuietly) {
    // Declared outside the block so that the task outlives the operation it came from.
    engine::Task<> load;
    {
        DownloadingOperation operation(catalogue);
        load = operation.Load(nullptr);
    }
    // Runs past the one-second wait during which the operation was destroyed. The pending Load
    // must end without using the operation's members, which no longer exist.
    Run(1.2f);
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(DownloadSize, BytesAreCountedInMebibytes) {
    EXPECT_FLOAT_EQ(DownloadingOperation::SizeToMb(0), 0.0f);
    EXPECT_FLOAT_EQ(DownloadingOperation::SizeToMb(1 << 20), 1.0f);
    // 512 * 1024 is 524288 bytes, half of the 1048576 in a mebibyte, so fractions must survive the
    // division.
    EXPECT_FLOAT_EQ(DownloadingOperation::SizeToMb(512 * 1024), 0.5f);
}

}  // namespace
