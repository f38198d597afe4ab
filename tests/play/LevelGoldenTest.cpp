// The tutorial as the real game draws it (offscreen GL, a fresh save, a fixed seed and a still
// stick), compared with committed images: the start of the flight, the walled gate losing its
// bricks, and the finish framing with the lane cut through the wall.
#include "tests/play/GoldenSupport.h"
#include "tests/play/PlaySupport.h"

#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(LevelGolden, TheTutorialFromTheStartToTheFinish) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "46 s of the whole game drawn on software GL: too slow under the sanitizers";
#endif
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error, 180, 320)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    playtest::TempFolder save("level-golden");
    engine::SaveFolder::SetOverride(save.Path());
    engine::DefaultRandom().InitState(1);
    std::vector<std::pair<int, engine::Image>> shots;
    {
        engine::Engine engine;
        ASSERT_TRUE(window.UseOn(engine, error)) << error;
        ASSERT_TRUE(content::GameHost::Start(engine, playtest::kShippedContent.string()).started);
        // The loading screen holds the first 30 frames.
        const std::vector<int> frames = {180, 1230, 2980};
        size_t next = 0;
        for (int frame = 0; next < frames.size(); ++frame) {
            engine.Frame(playtest::kFrame);
            if (frame == frames[next]) {
                engine::Image image;
                EXPECT_TRUE(engine.Service<engine::RenderSystem>().ReadScreen(image));
                shots.emplace_back(frame, std::move(image));
                ++next;
            }
        }
    }
    engine::SaveFolder::SetOverride({});
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(playtest::MatchesGolden(shots[0].second, "level_tutorial_start"));
    EXPECT_TRUE(playtest::MatchesGolden(shots[1].second, "level_tutorial_walled_gate"));
    EXPECT_TRUE(playtest::MatchesGolden(shots[2].second, "level_tutorial_finish"));
}

}  // namespace
