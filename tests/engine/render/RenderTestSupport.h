#pragma once
// Shared by the render tests: a hidden offscreen GL window with the GL renderer on the current
// engine, and golden-image comparison.
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rendertest {

constexpr int kSize = 128;

// A window whose GL context the renderer of `engine` draws with. Declare it before the engine
// so that the engine (and its GL objects) goes first.
class GlWindow {
public:
    // False (with the reason in `error`) when no GL context can be had here.
    bool Open(std::string& error, int width = kSize, int height = kSize);
    bool UseOn(engine::Engine& engine, std::string& error);
    engine::Window* Get() const { return _window.get(); }

private:
    std::unique_ptr<engine::Window> _window;
};

// Compares with tests/engine/render/golden/<name>.png: every channel within `tolerance`, except
// for at most `outliers` pixels. FENDREL_UPDATE_GOLDEN=1 writes the golden instead. A failing
// comparison writes the actual image under the build folder.
::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name,
                                         int tolerance = 6, int outliers = 8);

engine::Color32 Pixel(const engine::Image& image, int x, int y);
// Mean colour of a square of pixels around (x, y).
engine::Color MeanColor(const engine::Image& image, int x, int y, int radius);

}  // namespace rendertest
