// Scenes drawn on llvmpipe through the GL backend and compared with committed images; the same
// scenes on the null backend make the same draws.
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/Scenes.h"

#include <gtest/gtest.h>

namespace {

using rendertest::SceneCase;

// Draws a table of scenes and checks the result twice: the pixels of the GL backend against a
// stored image, and the statistics of the null backend against those of GL. Both tests go through
// RunScene, which builds a scene and steps the engine a fixed number of frames. Without a GL
// window they are skipped, as there is then nothing to compare with.
class SceneTest : public ::testing::TestWithParam<SceneCase> {};

engine::RenderStats RunScene(engine::Engine& engine, const SceneCase& scene) {
    scene.build();
    for (int i = 0; i < scene.frames; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    return engine.Service<engine::RenderSystem>().Stats();
}

TEST_P(SceneTest, MatchesGoldenImage) {
    // Declared before the engine so that it is destroyed after it.
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    engine::Engine engine;
    ASSERT_TRUE(window.UseOn(engine, error)) << error;
    RunScene(engine, GetParam());
    engine::Image image;
    ASSERT_TRUE(engine.Service<engine::RenderSystem>().ReadScreen(image));
    EXPECT_TRUE(rendertest::MatchesGolden(image, GetParam().name));
}

TEST_P(SceneTest, NullBackendMakesTheSameDrawsAsGl) {
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    // Held by value, since they are compared after both engines are gone.
    engine::RenderStats gl, null;
    {
        engine::Engine engine;
        ASSERT_TRUE(window.UseOn(engine, error)) << error;
        gl = RunScene(engine, GetParam());
    }
    {
        engine::Engine engine;
        // No window gives this engine a size, and cameras take their aspect from the screen.
        engine.Service<engine::RenderSystem>().SetScreenSize(rendertest::kSize, rendertest::kSize);
        null = RunScene(engine, GetParam());
        EXPECT_FALSE(engine.Service<engine::RenderSystem>().HasPixels());
    }
    // Keeps the comparisons below from passing on two empty runs.
    EXPECT_GT(gl.cameras, 0);
    EXPECT_EQ(null.cameras, gl.cameras);
    EXPECT_EQ(null.drawCalls, gl.drawCalls);
    EXPECT_EQ(null.objects, gl.objects);
    EXPECT_EQ(null.instances, gl.instances);
    EXPECT_EQ(null.triangles, gl.triangles);
    EXPECT_EQ(null.culled, gl.culled);
    EXPECT_EQ(null.particles, gl.particles);
    EXPECT_EQ(null.canvasDrawCalls, gl.canvasDrawCalls);
    EXPECT_EQ(null.canvasQuads, gl.canvasQuads);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(rendertest::Scenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

}  // namespace
