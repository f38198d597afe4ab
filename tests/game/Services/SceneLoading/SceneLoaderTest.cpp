/*
 * Drives SceneLoader against a real engine whose content is a manifest in a temporary folder. Each
 * test requests loads or unloads, steps the engine by hand and then checks the scenes the engine
 * holds and the names collected in `loaded` by the callback. Nothing is finished when a request
 * returns, so results are read only after frames have run.
 */
#include "game/Scripts/Services/SceneLoading/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fendrel;

namespace {

constexpr float kDt = 1.f / 60.f;

class SceneLoaderFixture : public ::testing::Test {
protected:
    fendreltest::TempFolder content;
    engine::Engine engine;
    SceneLoader loader;
    std::vector<std::string> loaded;

    void SetUp() override {
        // Both scene names point at one builder key that adds nothing, yet the tests still tell
        // them apart, because a loaded scene carries its manifest name.
        content.Write("manifest.json", R"({"scenes": {"Game": "scene_loader_test_empty",
                                                      "Extra": "scene_loader_test_empty"}})");
        engine::SceneRegistry::Register("scene_loader_test_empty", [](engine::BuildContext&) {});
        engine.Service<engine::Assets>().Open(content.Path().string());
        loader.Construct(engine, engine.Service<engine::Assets>());
    }
    // The builder was registered through a static call, not on this fixture's engine, so it is
    // removed here to keep it from outlasting the test.
    void TearDown() override { engine::SceneRegistry::Unregister("scene_loader_test_empty"); }

    std::function<void(engine::Scene&)> Note() {
        return [this](engine::Scene& scene) { loaded.push_back(scene.Name()); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
        }
    }
};

TEST_F(SceneLoaderFixture, SingleLoadHandsOverTheNewActiveScene) {
    engine.CreateScene("Boot");
    loader.LoadScene("Game", LoadSceneMode::Single, true, Note());
    EXPECT_TRUE(loaded.empty());  // asynchronous
    Frames(2);
    ASSERT_EQ(loaded, (std::vector<std::string>{"Game"}));
    EXPECT_EQ(engine.ActiveScene()->Name(), "Game");
    EXPECT_EQ(engine.FindScene("Boot"), nullptr);  // replaced
}

TEST_F(SceneLoaderFixture, AdditiveLoadKeepsTheActiveSceneUnlessAsked) {
    loader.LoadScene("Game", LoadSceneMode::Single, true, Note());
    Frames(2);
    loader.LoadScene("Extra", LoadSceneMode::Additive, false, Note());
    Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game", "Extra"}));
    EXPECT_EQ(engine.ActiveScene()->Name(), "Game");
    EXPECT_NE(engine.FindScene("Extra"), nullptr);
}

TEST_F(SceneLoaderFixture, UnloadCallsBackOnceTheSceneIsGone) {
    loader.LoadScene("Game", LoadSceneMode::Single, true);
    // Requested before the first load has had a frame; two frames are enough for both.
    loader.LoadScene("Extra", LoadSceneMode::Additive, false);
    Frames(2);
    engine::Scene* extra = engine.FindScene("Extra");
    ASSERT_NE(extra, nullptr);
    bool unloaded = false;
    // The callback does its own lookup, so the flag turns true only if the scene has already left
    // the engine when the callback runs.
    loader.UnloadScene(*extra, [&] { unloaded = engine.FindScene("Extra") == nullptr; });
    EXPECT_FALSE(unloaded);
    Frames(2);
    EXPECT_TRUE(unloaded);
}

TEST_F(SceneLoaderFixture, UnknownSceneLogsAndNeverCallsBack) {
    // Must exist before the request so that it catches the error.
    engine::LogCapture log;
    loader.LoadScene("Nowhere", LoadSceneMode::Single, true, Note());
    Frames(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
}

}  // namespace
