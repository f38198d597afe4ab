#pragma once
// Golden images of the content: a hidden offscreen GL window on llvmpipe, an engine drawing into
// it, and the comparison with tests/play/golden/<name>.png. FENDREL_UPDATE_GOLDEN=1 rewrites the
// golden; a failing run writes what it drew under the build folder.
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace playtest {

inline ::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name) {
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
// reads the screen after `frames` frames into `image`. What `scene` returns (the scene's own
// state) is kept until the screen is read and dropped before the engine ends. False (the test
// skips) where there is no GL.
inline bool DrawOffscreen(int width, int height, int frames,
                          const std::function<std::shared_ptr<void>(engine::Engine&)>& scene,
                          engine::Image& image) {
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
    if (window) {
        detail::GoldenWindow() = window.get();
        engine::Engine engine;
        window->MakeCurrent();
        engine::RenderSystem& renderer = engine.Service<engine::RenderSystem>();
        renderer.SetScreenSize(window->Width(), window->Height());
        if (renderer.UseGl(&detail::GoldenLoader, window->ShaderHeader(), error)) {
            engine::ui::UiSystem::Current().SetScreenSize(window->Width(), window->Height());
            std::shared_ptr<void> state = scene(engine);
            for (int i = 0; i < frames; ++i) {
                engine.Frame(1.0f / 60.0f);
            }
            drawn = renderer.ReadScreen(image);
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

}  // namespace playtest
