/*
 * Drives GameLoadingOperation with a scene loader that records the request and keeps the
 * completion callback, so the test decides when the scene load ends, or makes the loader throw
 * instead. Load hands back a task, engine.Frame moves it through the hold to the scene request,
 * and calling the stored callback followed by one more frame lets it finish. In each test the
 * engine and the loader are declared before the operation, so they outlive it.
 */
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fendrel;

namespace {

// Finishes the load when told; or refuses it.
class ScriptedSceneLoader final : public ISceneLoader {
public:
    bool refuse = false;
    std::function<void(engine::Scene&)> pending;
    std::string requested;

    void LoadScene(const std::string& sceneName, LoadSceneMode mode, bool setActive,
                   std::function<void(engine::Scene&)> onComplete) override {
        // Throws before anything is stored, so a refused load leaves both requested and pending
        // empty.
        if (refuse) {
            throw std::runtime_error("Scene not found in the catalogue: 'Game'");
        }
        // The suffix needs both Single mode and setActive, so one string comparison checks all
        // three arguments.
        requested = sceneName + (mode == LoadSceneMode::Single && setActive ? " single active" : "");
        pending = std::move(onComplete);
    }
    void UnloadScene(engine::Scene&, std::function<void()>) override {}
};

// The hold before the scene is asked for, in frames of 0.1 s of real time.
void PassTheHold(engine::Engine& engine) {
    // The bound is inclusive, which takes the total past the hold: a hold of 500 ms would give the
    // steps 0 to 500, six frames or 0.6 s.
    for (int elapsed = 0; elapsed <= SceneLoadingOperation::kShownAtLeastMilliseconds; elapsed += 100) {
        engine.Frame(0.1f);
    }
}

TEST(GameLoadingOperation, AsksForTheGameSceneAfterTheHoldThenCompletes) {
    engine::Engine engine;
    // The hold runs on real time: a paused game does not keep the loading screen up.
    engine::Time::SetTimeScale(0);
    ScriptedSceneLoader loader;
    GameLoadingOperation operation(loader);
    EXPECT_EQ(operation.State(), LoadingState::Initializing);
    EXPECT_EQ(operation.Description(), "Loading...");

    engine::Task<> task = operation.Load(nullptr);
    EXPECT_EQ(operation.State(), LoadingState::Loading);
    EXPECT_EQ(operation.Progress(), 0.5f);
    engine.Frame(0.4f);
    EXPECT_EQ(loader.requested, "") << "the scene switched before the loading screen was seen";

    // Brings the total to 0.55 s, past the hold that 0.4 s had not yet used up.
    engine.Frame(0.15f);
    EXPECT_EQ(loader.requested, "Game single active");
    EXPECT_FALSE(task.IsCompleted());

    loader.pending(engine.CreateScene("Game"));
    engine.Frame(0.02f);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(operation.State(), LoadingState::Completed);
    EXPECT_EQ(operation.Progress(), 1.0f);
}

TEST(GameLoadingOperation, FailureIsLoggedAndEndsFailedWithoutFailingTheTask) {
    engine::Engine engine;
    engine::LogCapture log;
    ScriptedSceneLoader loader;
    loader.refuse = true;
    GameLoadingOperation operation(loader);
    engine::Task<> task = operation.Load(nullptr);
    PassTheHold(engine);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(operation.State(), LoadingState::Failed);
    EXPECT_EQ(operation.Progress(), 0.5f);
    // The expected text is the exception's message, a full stop, then the progress at which the
    // load stopped.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Scene not found in the catalogue: 'Game'. Loading 0.5"));
}

TEST(GameLoadingOperation, OperationDroppedMidLoadEndsQuietly) {
    struct Case {
        const char* name;
        bool droppedDuringTheHold;
    };
    for (const Case& c : {Case{"during the hold", true}, Case{"while the scene loads", false}}) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::LogCapture log;
        ScriptedSceneLoader loader;
        // Declared outside the inner block so that the task outlives the operation that started
        // it.
        engine::Task<> task;
        {
            GameLoadingOperation operation(loader);
            task = operation.Load(nullptr);
            if (!c.droppedDuringTheHold) {
                PassTheHold(engine);
            }
        }
        PassTheHold(engine);
        // Dropped during the hold, the operation must never ask for the scene; dropped later, its
        // request has already been made.
        EXPECT_EQ(loader.requested.empty(), c.droppedDuringTheHold);
        if (loader.pending) {
            loader.pending(engine.CreateScene("Game"));  // the load finishes after the operation is gone
        }
        engine.Frame(0.02f);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
