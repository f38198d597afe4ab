// The loading queue: operations run one after another behind the loading screen, failures end in
// the operation's own Failed state and the queue goes on, and the caller hears the end only once
// the screen is gone.
#include "tests/game/Services/AssetManagement/AssetManagementTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameplayLoadingOperation.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace assettest;
using fendrel::LoadingState;

namespace {

// Finishes scene loads at the next frame, or refuses them.
class QuickSceneLoader final : public fendrel::ISceneLoader {
public:
    bool refuse = false;
    std::vector<std::string> loaded;

    void LoadScene(const std::string& sceneName, fendrel::LoadSceneMode, bool,
                   std::function<void(engine::Scene&)> onComplete) override {
        if (refuse) {
            throw std::runtime_error("Scene not found in the catalogue: '" + sceneName + "'");
        }
        // The refusal above is thrown from LoadScene itself, so the caller gets it directly. From
        // here on the load runs as a forgotten task, and its end is known through onComplete
        // alone.
        Finish(sceneName, std::move(onComplete)).Forget();
    }
    void UnloadScene(engine::Scene&, std::function<void()>) override {}

private:
    // Both parameters are taken by value because the coroutine goes on after LoadScene has
    // returned, when references to the caller's arguments could dangle. It also uses the loader
    // after the wait, so the loader must still exist at the next frame.
    engine::Task<> Finish(std::string name, std::function<void(engine::Scene&)> onComplete) {
        co_await engine::Tasks::NextFrame();
        loaded.push_back(name);
        onComplete(engine::Engine::Current().CreateScene(name));
    }
};

// Scripted operations and the callbacks from Note write to the same journal, so its order shows
// how operations and the end of the run follow each other.
class LoadingQueue : public AssetManagerFixture {
protected:
    std::vector<std::string> journal;

    // The manager and the test share the operation, which lets a test finish it or make it throw
    // while it is queued or running.
    std::shared_ptr<ScriptedOperation> Queue(const std::string& name) {
        auto operation = std::make_shared<ScriptedOperation>(name, journal);
        manager->QueueLoadingOperation(operation);
        return operation;
    }
    std::function<void()> Note(const std::string& what) {
        // The text is captured by value since the callback runs after Note has returned; the
        // fixture is captured by pointer and must outlive the run.
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(LoadingQueue, AnEmptyQueueEndsAtOnceWithoutAScreenOrACallback) {
    engine::Task<> run = manager->LoadQueued(Note("completed"));
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(provider.loads.empty());
    EXPECT_EQ(manager->CurrentLoadingScreen(), nullptr);
    // Gives a late callback five frames in which to show up before the journal is checked.
    Frames(5);
    EXPECT_TRUE(journal.empty());
    // An empty run does not use up the first-launch look.
    EXPECT_TRUE(manager->IsFirstLoading());
}

TEST_F(LoadingQueue, OperationsRunOneAfterAnotherAndTheCurrentOneNamesEach) {
    auto first = Queue("first");
    auto second = Queue("second");
    engine::Task<> run = manager->LoadQueued(Note("completed"));
    EXPECT_EQ(manager->CurrentLoadingOperation(), first.get());
    // The first operation starts inside LoadQueued, before any frame has passed.
    EXPECT_EQ(journal, (std::vector<std::string>{"start first"}));

    Frames(3);
    EXPECT_EQ(journal.size(), 1u);  // the second waits for the first
    first->Finish();
    Frames(1);
    EXPECT_EQ(manager->CurrentLoadingOperation(), second.get());
    second->Finish();
    // Leaves room for what follows the last operation: the short wait, the disposal of the screen
    // and then the callback.
    Frames(4);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"start first", "end first", "start second", "end second",
                                                 "completed"}));
    // It keeps naming the last one after the run.
    EXPECT_EQ(manager->CurrentLoadingOperation(), second.get());
}

TEST_F(LoadingQueue, AFailingOperationIsLoggedAndTheNextOneStillRuns) {
    engine::LogCapture log;
    QuickSceneLoader refusing;
    refusing.refuse = true;
    QuickSceneLoader working;
    auto failing = std::make_shared<fendrel::GameLoadingOperation>(refusing);
    auto good = std::make_shared<fendrel::GameplayLoadingOperation>(working);
    manager->QueueLoadingOperation(failing);
    manager->QueueLoadingOperation(good);

    engine::Task<> run = manager->LoadQueued(Note("completed"));
    // Each scene operation holds its loading screen up before asking for its scene.
    const int holdFrames =
        static_cast<int>(fendrel::SceneLoadingOperation::kShownAtLeastMilliseconds / 1000.0f / kDt) + 1;
    // The division is cut to a whole number, so the added frame carries each hold past its end. A
    // hold of 500 ms with frames of 0.25 s would give 2 + 1 = 3 frames, and 6 + 2 * 3 = 12 in
    // total. The hold counts twice because the failing operation waits through its own before it
    // is refused.
    Frames(6 + 2 * holdFrames);
    ASSERT_TRUE(run.IsCompleted());
    // The scene operation turns the exception into its Failed state, so nothing reaches the run
    // and the second operation gets its turn.
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(failing->State(), LoadingState::Failed);
    EXPECT_FLOAT_EQ(failing->Progress(), 0.5f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Scene not found in the catalogue: 'Game'. Loading 0.5"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(good->State(), LoadingState::Completed);
    EXPECT_FLOAT_EQ(good->Progress(), 1.0f);
    EXPECT_EQ(good->Description(), "Gameplay loading...");
    EXPECT_EQ(working.loaded, (std::vector<std::string>{"Gameplay"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"completed"}));
}

TEST_F(LoadingQueue, TheCallbackComesAfterTheScreenIsDisposedAndItsTemplateReleased) {
    auto only = Queue("only");
    engine::Ref<fendrel::LoadingScreen> screen;
    bool checked = false;
    engine::Task<> run = manager->LoadQueued([&] {
        // Set before the assertions, because a failed ASSERT leaves just this lambda; the check
        // after the run then still tells whether the callback came.
        checked = true;
        ASSERT_TRUE(screen);  // its object goes at the end of this frame
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
        EXPECT_FALSE(screen->IsReading());
        EXPECT_EQ(provider.unloads, (std::vector<std::string>{"ui_loading"}));
        EXPECT_EQ(manager->CurrentLoadingScreen(), nullptr);
        EXPECT_FALSE(manager->IsFirstLoading());
        EXPECT_EQ(manager->QueuedCount(), 0u);
    });
    // The unfinished operation keeps the run, and with it the screen, in place while the test
    // takes its reference.
    screen = manager->CurrentLoadingScreen();
    ASSERT_TRUE(screen);
    // A child of the manager, which outlives the scenes.
    EXPECT_EQ(screen->GetTransform().Parent(), &manager->GetTransform());
    only->Finish();
    Frames(4);
    EXPECT_TRUE(checked);
    // The reference turns empty once the object is destroyed, which has happened by the end of
    // these frames.
    EXPECT_FALSE(screen);
}

TEST_F(LoadingQueue, TheLastOperationIsFollowedByTenMillisecondsOfRealTime) {
    auto only = Queue("only");
    // Negative values mean "not seen yet"; the loop and the assertions after it rely on that.
    double endedAt = -1;
    double calledAt = -1;
    engine::Task<> run = manager->LoadQueued([&] { calledAt = engine::Time::RealtimeSinceStartup(); });
    engine::Time::SetTimeScale(0);  // real time runs on while the game is paused
    Frames(1);
    only->Finish();
    // The limit of one second of real time ends the loop if the callback never comes, and the
    // assertion on calledAt then fails.
    while (calledAt < 0 && engine::Time::RealtimeSinceStartup() < 1) {
        if (endedAt < 0 && only->State() == LoadingState::Completed) {
            endedAt = engine::Time::RealtimeSinceStartup();
        }
        Frames(1);
    }
    ASSERT_GE(endedAt, 0);
    ASSERT_GE(calledAt, 0);
    // The small allowance covers rounding in the subtraction of two doubles.
    EXPECT_GE(calledAt - endedAt, 0.010 - 1e-9);
    // Both moments are seen at frame steps, so the measured gap may exceed the ten milliseconds by
    // up to two frames.
    EXPECT_LE(calledAt - endedAt, 0.010 + 2 * kDt);
}

TEST_F(LoadingQueue, TheFirstRunShowsTheFirstLaunchLookAndLaterRunsTheOther) {
    auto first = Queue("first");
    manager->LoadQueued(nullptr).Forget();
    // Valid during the first run only, as the screen is destroyed at its end; the second run's
    // screen is fetched anew.
    engine::Transform& screen = manager->CurrentLoadingScreen()->GetTransform();
    // "first" and "other" are children of the screen here, unrelated to the operation that is also
    // called "first".
    EXPECT_TRUE(screen.Find("first")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.Find("other")->GetGameObject().ActiveSelf());
    first->Finish();
    Frames(4);

    auto second = Queue("second");
    manager->LoadQueued(nullptr).Forget();
    fendrel::LoadingScreen* again = manager->CurrentLoadingScreen();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->GetTransform().Find("first")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(again->GetTransform().Find("other")->GetGameObject().ActiveSelf());
    second->Finish();
    Frames(4);
}

TEST_F(LoadingQueue, TheScreenShowsTheRunningOperationsDescriptionAndProgress) {
    auto first = Queue("Loading...");
    auto second = Queue("Second step");
    manager->LoadQueued(nullptr).Forget();
    fendrel::LoadingScreen* screen = manager->CurrentLoadingScreen();
    first->SetProgress(0.4f);
    // The screen picks up the new progress during a frame, so one has to pass before the label and
    // the bar are read.
    Frames(1);
    EXPECT_EQ(screen->LabelText(), "Loading...");
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.4f);
    // A progress above the whole shows a full bar.
    first->SetProgress(1.7f);
    Frames(1);
    EXPECT_FLOAT_EQ(screen->BarValue(), 1.0f);

    first->Finish();
    // Time for the queue to move on and for the screen to read the second operation, which has
    // reported no progress, so the bar drops back to 0.
    Frames(2);
    EXPECT_EQ(screen->LabelText(), "Second step");
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.0f);
    second->Finish();
    Frames(4);
}

TEST_F(LoadingQueue, AnOperationWhoseTaskFailsFailsTheRunAndLeavesTheRestQueued) {
    auto broken = Queue("broken");
    auto waiting = Queue("waiting");
    engine::Task<> run = manager->LoadQueued(Note("completed"));
    // Here the task itself fails, unlike a scene operation that catches its error and ends as
    // Failed, so the whole run faults.
    broken->Throw();
    Frames(2);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.Result(), std::runtime_error);
    EXPECT_NE(manager->CurrentLoadingScreen(), nullptr);
    // The broken operation has already left the queue; the one still counted is "waiting", which
    // never started.
    EXPECT_EQ(manager->QueuedCount(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"start broken"}));
}

TEST_F(LoadingQueue, WithoutItsScreenTemplateTheRunFailsBeforeAnyOperation) {
    // With the template no longer ready, LoadQueued has to wait for it, and the failure below
    // arrives during that wait.
    provider.ready.erase("ui_loading");
    auto waiting = Queue("waiting");
    engine::Task<> run = manager->LoadQueued(Note("completed"));
    provider.Fail("ui_loading", "Key not found in the catalogue: 'ui_loading'");
    Frames(2);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.Result(), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->QueuedCount(), 1u);
    EXPECT_EQ(manager->CurrentLoadingOperation(), nullptr);
}

}  // namespace
