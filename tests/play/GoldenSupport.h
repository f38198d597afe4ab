#pragma once
// Golden images of the content: a hidden offscreen GL window on llvmpipe, an engine drawing into
// it, and the comparison with tests/play/golden/<name>.png. FENDREL_UPDATE_GOLDEN=1 rewrites the
// golden; a failing run writes what it drew under the build folder.
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace playtest {

// The content's goldens sit beside the flight's in tests/play/golden and are compared as the
// renderer's are; the content's scenes are larger, so a few more pixels may differ.
inline ::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name) {
    return rendertest::MatchesGolden(actual, name, 6, 40);
}

namespace detail {
inline engine::Window*& GoldenWindow() {
    static engine::Window* window = nullptr;
    return window;
}
inline void* GoldenLoader(const char* name) {
    return GoldenWindow() ? GoldenWindow()->GetProcAddress(name) : nullptr;
}
}  // namespace detail

// Builds a scene with `scene` on an engine drawing through GL into a width x height window, then
// reads the screen after each of `frames` (ascending counts of frames run) into `images`. What
// `scene` returns (the scene's own state) is kept until the last screen is read and dropped before
// the engine ends. False (the test skips) where there is no GL.
inline bool DrawOffscreenAt(int width, int height, const std::vector<int>& frames,
                            const std::function<std::shared_ptr<void>(engine::Engine&)>& scene,
                            std::vector<engine::Image>& images) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps some allocations of its own for the process; they are not ours to report.
    __lsan_disable();
#endif
    engine::WindowOptions options;
    options.title = "golden";
    options.width = width;
    options.height = height;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options, error);
    bool drawn = false;
    images.clear();
    if (window) {
        detail::GoldenWindow() = window.get();
        engine::Engine engine;
        window->MakeCurrent();
        engine::RenderSystem& renderer = engine.Service<engine::RenderSystem>();
        renderer.SetScreenSize(window->Width(), window->Height());
        if (renderer.UseGl(&detail::GoldenLoader, window->ShaderHeader(), error)) {
            engine::ui::UiSystem::Current().SetScreenSize(window->Width(), window->Height());
            std::shared_ptr<void> state = scene(engine);
            drawn = true;
            int run = 0;
            for (int frame : frames) {
                for (; run < frame; ++run) {
                    engine.Frame(1.0f / 60.0f);
                }
                images.emplace_back();
                drawn = renderer.ReadScreen(images.back()) && drawn;
            }
            state.reset();
            renderer.UseNull();
        }
        detail::GoldenWindow() = nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return drawn;
}

// The same, reading the screen once after `frames` frames into `image`.
inline bool DrawOffscreen(int width, int height, int frames,
                          const std::function<std::shared_ptr<void>(engine::Engine&)>& scene,
                          engine::Image& image) {
    std::vector<engine::Image> images;
    const bool drawn = DrawOffscreenAt(width, height, {frames}, scene, images);
    if (drawn) {
        image = std::move(images.front());
    }
    return drawn;
}

}  // namespace playtest
