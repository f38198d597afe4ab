#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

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
        if (refuse) {
            throw std::runtime_error("Scene not found in the catalogue: 'Game'");
        }
        requested = sceneName + (mode == LoadSceneMode::Single && setActive ? " single active" : "");
        pending = std::move(onComplete);
    }
    void UnloadScene(engine::Scene&, std::function<void()>) override {}
};

TEST(GameLoadingOperation, LoadsTheGameSceneAtHalfProgressThenCompletes) {
    engine::Engine engine;
    ScriptedSceneLoader loader;
    GameLoadingOperation operation(loader);
    EXPECT_EQ(operation.State(), LoadingState::Initializing);
    EXPECT_EQ(operation.Description(), "Loading...");

    engine::Task<> task = operation.Load(nullptr);
    EXPECT_EQ(loader.requested, "Game single active");
    EXPECT_EQ(operation.State(), LoadingState::Loading);
    EXPECT_EQ(operation.Progress(), 0.5f);
    engine.Frame(0.02f);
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
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(operation.State(), LoadingState::Failed);
    EXPECT_EQ(operation.Progress(), 0.5f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Scene not found in the catalogue: 'Game'. Loading 0.5"));
}

TEST(GameLoadingOperation, OperationDroppedMidLoadEndsQuietly) {
    engine::Engine engine;
    engine::LogCapture log;
    ScriptedSceneLoader loader;
    engine::Task<> task;
    {
        GameLoadingOperation operation(loader);
        task = operation.Load(nullptr);
    }
    engine.Frame(0.02f);
    loader.pending(engine.CreateScene("Game"));  // the load finishes after the operation is gone
    engine.Frame(0.02f);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
