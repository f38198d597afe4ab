// A small canvas drawn by the GL renderer on llvmpipe and compared with a committed image: a
// panel, a sliced frame, a text with a colour tag, a filled bar, and a cut-out overlay whose hole
// shows the frame undimmed.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;
using namespace engine::ui;

namespace {

using Image = engine::ui::Image;
// The window takes this size and MatchesGolden rejects any other, so changing either number means
// drawing the committed image again.
constexpr int kWidth = 192;
constexpr int kHeight = 256;

// Loader receives nothing but a function name, so the window it asks travels through this global.
// It has to be set before UseGl; with it null, a lookup yields null.
Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window ? g_window->GetProcAddress(name) : nullptr;
}

// Size is a size delta: with min equal to max it is the node's own size, while with anchors {0,0}
// to {1,1} it is added to the parent's, and zero fills the parent.
RectTransform& Node(const std::string& name, Transform& parent, Vector2 min, Vector2 max, Vector2 pos,
                    Vector2 size) {
    auto& rt =
        static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetAnchors(min, max);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

// A 24 x 24 frame: a light 6-pixel border around a darker middle.
SpritePtr FrameSprite() {
    std::vector<Color32> pixels(24 * 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool edge = x < 6 || y < 6 || x >= 18 || y >= 18;
            pixels[static_cast<size_t>(y * 24 + x)] =
                edge ? Color32{0x2F, 0x3F, 0x63, 255} : Color32{0x3A, 0x7B, 0xFF, 255};
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture2D::FromPixels(24, 24, pixels.data());
    sprite->texture->SetFilter(FilterMode::Point);
    // These must equal the 6 pixels painted above, because the slices are cut here; a smaller
    // value would stretch part of the border.
    sprite->border = {6, 6, 6, 6};
    return sprite;
}

::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name) {
    const std::string golden = std::string(FENDREL_UI_GOLDEN_DIR) + "/" + name + ".png";
    std::string error;
    // Only the exact value 1 rewrites the golden, and the run then passes without comparing
    // anything.
    if (const char* update = std::getenv("FENDREL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        if (!ScreenCapture::WritePng(golden, actual, error)) {
            return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess();
    }
    // Called only while a failure message is being built, so a matching image leaves no file
    // behind.
    auto writeActual = [&] {
        std::filesystem::create_directories(FENDREL_UI_GOLDEN_ACTUAL_DIR);
        const std::string path = std::string(FENDREL_UI_GOLDEN_ACTUAL_DIR) + "/" + name + ".png";
        std::string e;
        ScreenCapture::WritePng(path, actual, e);
        return path;
    };
    engine::Image expected;
    if (!ScreenCapture::ReadPng(golden, expected, error)) {
        return ::testing::AssertionFailure()
               << error << " (FENDREL_UPDATE_GOLDEN=1 makes it); drawn: " << writeActual();
    }
    // Checked before the loop, which reads both images with the actual image's coordinates.
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure() << "size differs from the golden; drawn: " << writeActual();
    }
    int bad = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const Color32 a = actual.At(x, y);
            const Color32 e = expected.At(x, y);
            // The largest difference of the three colour channels counts, and alpha is left out.
            // For example (10, 20, 30) against (14, 13, 30) gives 4, 7 and 0, so d is 7 and the
            // pixel is bad; a d of 6 still passes.
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
            bad += d > 6 ? 1 : 0;
        }
    }
    // Up to eight of the 49152 pixels may be off; the ninth fails.
    if (bad > 8) {
        return ::testing::AssertionFailure() << bad << " pixels differ; drawn: " << writeActual();
    }
    return ::testing::AssertionSuccess();
}

// The GL driver keeps (and never frees) some allocations of its own; they are not ours to report.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made by this thread between the two calls are left out of the leak report.
    // Pairing them in an object re-enables the check on early returns too, such as a skip or a
    // failed ASSERT.
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

TEST(UiGolden, PanelSlicedFrameTextBarAndCutoutMatchTheGolden) {
    // Declared first so it is destroyed last, after the engine and the window have been torn down.
    [[maybe_unused]] DriverAllocationsIgnored ignored;
    WindowOptions options;
    options.title = "ui golden";
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    g_window = window.get();
    {
        // The inner block destroys the engine while the window, and with it the GL context, still
        // exists.
        Engine engine;
        window->MakeCurrent();
        RenderSystem& renderer = engine.Service<RenderSystem>();
        renderer.SetScreenSize(window->Width(), window->Height());
        ASSERT_TRUE(renderer.UseGl(&Loader, window->ShaderHeader(), error)) << error;
        UiSystem& ui = UiSystem::Current();  // finds the renderer and draws through it
        ui.SetScreenSize(window->Width(), window->Height());

        // Authored at twice the size: the scaler halves everything.
        GameObject& root = GameObject::CreateWith<RectTransform>("canvas");
        root.AddComponent<Canvas>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // 384 x 512 against a 192 x 256 screen gives a scale of 0.5, so the 300 x 120 frame below
        // covers 150 x 60 pixels.
        scaler.SetReferenceResolution({2.0f * kWidth, 2.0f * kHeight});
        Transform& canvas = root.GetTransform();

        Node("panel", canvas, {0, 0}, {1, 1}, {}, {0, 0})
            .GetGameObject()
            .AddComponent<Image>()
            .SetColor(*Color::FromHex("#1E2A44"));
        Image& frame = Node("frame", canvas, {0.5f, 1}, {0.5f, 1}, {0, -90}, {300, 120})
                           .GetGameObject()
                           .AddComponent<Image>();
        frame.SetSprite(FrameSprite());
        frame.SetType(Image::Type::Sliced);
        Text& text = Node("title", canvas, {0, 0.5f}, {1, 0.5f}, {0, 10}, {-40, 80})
                         .GetGameObject()
                         .AddComponent<Text>();
        text.SetFontSize(48);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetText("Lv <color=#FFD23F>42</color>");
        Node("bar", canvas, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 40})
            .GetGameObject()
            .AddComponent<Image>()
            .SetColor(*Color::FromHex("#334155"));
        Image& fill = Node("fill", canvas, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 40})
                          .GetGameObject()
                          .AddComponent<Image>();
        fill.SetColor(*Color::FromHex("#4ADE80"));
        fill.SetType(Image::Type::Filled);
        fill.SetFillMethod(Image::FillMethod::Horizontal);
        // The fill repeats the bar's rect, so 0.6 of it covers 180 of 300 units, 90 pixels, and
        // the rest shows the bar behind.
        fill.SetFillAmount(0.6f);

        GameObject& overlayRoot = GameObject::CreateWith<RectTransform>("overlay");
        overlayRoot.AddComponent<Canvas>().SetSortingOrder(10);
        RectTransform& dim = Node("dim", overlayRoot.GetTransform(), {0, 0}, {1, 1}, {}, {0, 0});
        auto& cutout = dim.GetGameObject().AddComponent<CutoutMask>();
        cutout.SetColor({0, 0, 0, 0.7f});
        RectTransform& hole =
            Node("hole", dim, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 40});  // pixels: no scaler here
        // The hole and the frame sit under different canvases with different scales, so the
        // frame's world position is copied rather than its anchored one. The 100 x 40 hole leaves
        // 25 pixels of the frame dimmed on either side and 10 above and below.
        hole.SetPosition(frame.GetTransform().Position());
        cutout.SetHole(&hole);

        engine.Frame(1.0f / 60.0f);
        engine::Image image;
        ASSERT_TRUE(renderer.ReadScreen(image));
        // EXPECT rather than ASSERT, so a mismatch still reaches the switch to the null renderer
        // below.
        EXPECT_TRUE(MatchesGolden(image, "canvas"));
        renderer.UseNull();
    }
    g_window = nullptr;
}

}  // namespace
