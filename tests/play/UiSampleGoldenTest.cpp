// The content's UI look drawn by the GL renderer on llvmpipe and compared with a committed image:
// a panel, the three button kinds, white and warning texts at 36, 48 and 64 px, a segment bar and
// the six item glyphs in their tints. The views of later screens are built from these parts.
#include "content/prefabs/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace ui = content::ui;
using engine::Vector2;

engine::Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window ? g_window->GetProcAddress(name) : nullptr;
}

::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name) {
    const std::string golden = std::string(FENDREL_PLAY_GOLDEN_DIR) + "/" + name + ".png";
    std::string error;
    if (const char* update = std::getenv("FENDREL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        return engine::ScreenCapture::WritePng(golden, actual, error)
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << error;
    }
    auto writeActual = [&] {
        std::filesystem::create_directories(FENDREL_PLAY_GOLDEN_ACTUAL_DIR);
        const std::string path = std::string(FENDREL_PLAY_GOLDEN_ACTUAL_DIR) + "/" + name + ".png";
        std::string e;
        engine::ScreenCapture::WritePng(path, actual, e);
        return path;
    };
    engine::Image expected;
    if (!engine::ScreenCapture::ReadPng(golden, expected, error)) {
        return ::testing::AssertionFailure()
               << error << " (FENDREL_UPDATE_GOLDEN=1 makes it); drawn: " << writeActual();
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure() << "size differs from the golden; drawn: " << writeActual();
    }
    int bad = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const engine::Color32 a = actual.At(x, y);
            const engine::Color32 e = expected.At(x, y);
            bad += std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 6 ? 1 : 0;
        }
    }
    if (bad > 40) {
        return ::testing::AssertionFailure() << bad << " pixels differ; drawn: " << writeActual();
    }
    return ::testing::AssertionSuccess();
}

// The GL driver keeps some allocations of its own for the process; they are not ours to report.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

void BuildSample(engine::BuildContext& ctx) {
    engine::GameObject& root = ctx.Create("Sample");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    engine::ui::RectTransform& panel =
        ui::AddPanel(ctx, ui::Node(ctx, "Frame", background, {0.06f, 0.04f}, {0.94f, 0.96f}));

    const char* colors[2] = {ui::look::kText, ui::look::kWarning};
    const int sizes[3] = {64, 48, 36};
    float top = 0.97f;
    for (int c = 0; c < 2; ++c) {
        for (int size : sizes) {
            const float height = static_cast<float>(size) * 1.5f / 1690.0f;
            engine::ui::RectTransform& row =
                ui::Node(ctx, "Text", panel, {0.05f, top - height}, {0.95f, top});
            ui::AddText(ctx, row,
                        std::string(c == 0 ? "Text" : "Warning") + " " + std::to_string(size) + " px", size,
                        ui::Hex(colors[c]), engine::ui::TextAnchor::MiddleLeft);
            top -= height + 0.01f;
        }
    }
    const struct {
        const char* label;
        ui::ButtonKind kind;
    } buttons[3] = {{"PLAY", ui::ButtonKind::Primary},
                    {"UPGRADE", ui::ButtonKind::Secondary},
                    {"LOCKED", ui::ButtonKind::Disabled}};
    top -= 0.02f;
    for (const auto& b : buttons) {
        engine::ui::RectTransform& node = ui::Node(ctx, b.label, panel, {0.15f, top - 0.075f}, {0.85f, top});
        ui::AddButton(ctx, node, b.label, b.kind, 56);
        top -= 0.095f;
    }
    ui::AddSegmentBar(ctx, ui::Node(ctx, "Segments", panel, {0.1f, top - 0.035f}, {0.9f, top}), 6, 3);
    top -= 0.07f;

    const struct {
        const char* glyph;
        const char* tint;
        const char* badge;
    } glyphs[6] = {{"\u25CF", "#FFC83D", nullptr},   {"\u25C6", "#3DE0FF", nullptr},
                   {"\u2708", "#FFFFFF", "#4ADE80"}, {"\u2708", "#FFFFFF", "#5B8CFF"},
                   {"\u2605", "#FFFFFF", "#F472B6"}, {"\u2605", "#FFFFFF", "#B26BFF"}};
    for (int i = 0; i < 6; ++i) {
        const float from = 0.06f + 0.15f * static_cast<float>(i);
        engine::ui::RectTransform& icon =
            ui::Node(ctx, "Glyph", panel, {from, top - 0.07f}, {from + 0.13f, top});
        const engine::Color badge = glyphs[i].badge ? ui::Hex(glyphs[i].badge) : engine::Color{};
        ui::AddGlyphIcon(ctx, icon, glyphs[i].glyph, ui::Hex(glyphs[i].tint),
                         glyphs[i].badge ? &badge : nullptr, 84);
    }
}

TEST(UiSampleGolden, TheContentLookMatchesTheGolden) {
    [[maybe_unused]] DriverAllocationsIgnored ignored;
    engine::WindowOptions options;
    options.title = "ui sample";
    options.width = 540;
    options.height = 960;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options, error);
    if (!window) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    g_window = window.get();
    {
        engine::Engine engine;
        window->MakeCurrent();
        engine::RenderSystem& renderer = engine.Service<engine::RenderSystem>();
        renderer.SetScreenSize(window->Width(), window->Height());
        ASSERT_TRUE(renderer.UseGl(&Loader, window->ShaderHeader(), error)) << error;
        engine::ui::UiSystem::Current().SetScreenSize(window->Width(), window->Height());

        engine::BuildContext ctx;
        BuildSample(ctx);
        ctx.ResolveLinks();
        ctx.ActivateAll();
        engine.Frame(1.0f / 60.0f);
        engine::Image image;
        ASSERT_TRUE(renderer.ReadScreen(image));
        EXPECT_TRUE(MatchesGolden(image, "ui_sample"));
        renderer.UseNull();
    }
    g_window = nullptr;
}

}  // namespace
