// Textures in memory and on disk, pooled render targets, screenshots and read-back under GL.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

// The names are fixed, so a file left by an earlier run would still be found here; the tests
// remove theirs, and the screenshot test also does so before it starts.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("fendrel-render-" + name)).string();
}

TEST(Texture2D, PngRoundTripKeepsPixelsAndTheBottomRowFirst) {
    // Pixels run row by row from the bottom, so (x, y) sits at index y * width + x: (2, 1) is 1 *
    // 3 + 2 = 5, the last entry. Six different colours make a flipped or mirrored row show up, and
    // the alphas below 255 show that alpha survives the file.
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                    {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}};
    const std::string path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(ScreenCapture::WritePng(path, image, error)) << error;
    auto texture = Texture2D::LoadPng(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(2, 1), (Color32{90, 100, 110, 120}));
    std::filesystem::remove(path);
}

TEST(Texture2D, LoadNamesTheFileThatFailed) {
    std::string error;
    EXPECT_EQ(Texture2D::LoadPng("/nonexistent/sprite.png", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/sprite.png"), std::string::npos);
}

TEST(Texture2D, EditsMoveTheContentVersionOnApply) {
    // R8 keeps one byte per pixel, so 2 x 2 pixels take 4 bytes and only the red of a written
    // colour is stored.
    Texture2D t(2, 2, TextureFormat::R8);
    t.SetPixel(1, 1, {200, 10, 10, 10});
    t.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(t.GetPixel(1, 1).r, 200);
    EXPECT_EQ(t.Data().size(), 4u);
    // Taken after the edits, so the difference below comes from Apply alone. Only inequality is
    // checked; the size of the step is left open.
    const uint32_t v = t.ContentVersion();
    t.Apply();
    EXPECT_NE(t.ContentVersion(), v);
}

// Pixels made on demand (a font's glyphs): made when first read after being marked, once, and
// again only after the next mark.
TEST(Texture2D, PendingPixelsAreMadeWhenFirstRead) {
    Texture2D texture(4, 4, TextureFormat::R8);
    int made = 0;
    texture.SetPixelSource([&made](Texture2D& t) {
        ++made;
        // Byte 5 is pixel (1, 1) of a 4-wide single-channel texture: 1 * 4 + 1. The value carries
        // the run number, 10 then 20, so a stale read can be told from a fresh one.
        t.MutableData()[5] = static_cast<uint8_t>(made * 10);
    });
    texture.MarkPixelsPending();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(texture.GetPixel(1, 1).r, 10);
    // A second read through another accessor must not call the source again, which the count of 1
    // confirms.
    EXPECT_EQ(texture.Data()[5], 10);
    EXPECT_EQ(made, 1);
    texture.MarkPixelsPending();
    EXPECT_EQ(texture.Data()[5], 20);
    EXPECT_EQ(made, 2);
}

TEST(TemporaryRenderTextures, ReuseReleasedTargetsOfTheSameShape) {
    Engine engine;
    auto a = RenderTexture::GetTemporary(540, 1200);
    auto b = RenderTexture::GetTemporary(540, 1200);
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    // The target is handed out again here and not released afterwards, so from now on the pool
    // counts it as in use.
    EXPECT_EQ(RenderTexture::GetTemporary(540, 1200), a);
    EXPECT_NE(RenderTexture::GetTemporary(540, 1200, 16), a);  // with depth: another shape
    LogCapture log;
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(4, 4));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not come from GetTemporary"));
    auto& pool = engine.Service<RenderSystem>().Temporaries();
    // The two 540 x 1200 targets and the one with depth make three; the foreign 4 x 4 target was
    // refused and adds nothing.
    EXPECT_EQ(pool.PooledCount(), 3u);
    RenderTexture::ReleaseTemporary(b);
    // 200 frames of 1/60 s are about 3.3 s, long enough for the pool to drop a released target.
    // Only b is idle by then; the other two were never given back.
    for (int i = 0; i < 200; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(pool.PooledCount(), 2u);  // the idle one has gone
}

// Opens a GL window, runs an engine on it and splits the screen between two cameras, so a test can
// tell top from bottom by colour. Without GL the tests are skipped, not failed.
class GlCapture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!window.Open(error)) {
            GTEST_SKIP() << "no GL here: " << error;
        }
        engine = std::make_unique<Engine>();
        ASSERT_TRUE(window.UseOn(*engine, error)) << error;
        // Red over the top half of the screen, blue below.
        for (float y : {0.5f, 0.0f}) {
            GameObject& go = GameObject::Create("Camera");
            Camera& cam = go.AddComponent<Camera>();
            cam.SetClearFlags(CameraClearFlags::SolidColor);
            cam.SetBackgroundColor(y > 0 ? Color::Red() : Color::Blue());
            cam.SetViewportRect(Rect(0, y, 1, 0.5f));
        }
    }
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine draws on this window.
    rendertest::GlWindow window;
    std::unique_ptr<Engine> engine;
};

TEST_F(GlCapture, ScreenshotIsWrittenAtTheEndOfTheFrameTopRowFirst) {
    const std::string path = TempPath("screenshot_0.png");
    std::filesystem::remove(path);
    ScreenCapture::CaptureScreenshot(path);
    // The call only files a request; the picture is written during the next Frame.
    EXPECT_FALSE(std::filesystem::exists(path));
    engine->Frame(1.0f / 60.0f);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string error;
    auto png = Texture2D::LoadPng(path, error);  // bottom row first once loaded
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->Width(), rendertest::kSize);
    // Row kSize - 5 lies near the top and must be red, row 5 near the bottom and blue. A file
    // written upside down would swap them.
    EXPECT_EQ(png->GetPixel(5, rendertest::kSize - 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(png->GetPixel(5, 5), (Color32{0, 0, 255, 255}));
    std::filesystem::remove(path);
}

TEST_F(GlCapture, RenderTexturesReadBack) {
    auto target = std::make_shared<RenderTexture>(16, 8, 0);
    GameObject& go = GameObject::Create("Stage");
    Camera& cam = go.AddComponent<Camera>();
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color(0, 1, 0, 0.5f));
    cam.SetTargetTexture(target);
    engine->Frame(1.0f / 60.0f);
    Image image;
    ASSERT_TRUE(engine->Service<RenderSystem>().ReadTexture(*target, image));
    EXPECT_EQ(image.width, 16);
    // (15, 7) is the far corner of the 16 x 8 target, so the clear covered it all. Alpha 0.5 * 255
    // = 127.5 is stored as 128.
    EXPECT_EQ(image.At(15, 7), (Color32{0, 255, 0, 128}));
}

}  // namespace
