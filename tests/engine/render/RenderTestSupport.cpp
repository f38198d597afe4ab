/*
 * Connects a hidden GL window to an engine's render system and judges rendered images against
 * stored PNG files. A GlWindow must be opened successfully before UseOn, which uses the window
 * without checking it and publishes it through g_window to the GL function loader. MatchesGolden
 * either rewrites the stored image or compares with it, first by size and then pixel by pixel.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/KeepGlDriverLoaded.h"

#include <cstdlib>
#include <filesystem>

namespace rendertest {

namespace {
// The window last given to UseOn, not owned. It is a global because Loader is passed as a bare
// function pointer and has no argument to carry it.
engine::Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window ? g_window->GetProcAddress(name) : nullptr;
}
}  // namespace

bool GlWindow::Open(std::string& error, int width, int height) {
    engine::WindowOptions options;
    options.title = "render test";
    options.width = width;
    options.height = height;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    _window = engine::Window::Create(options, error);
    if (_window) {
        KeepGlDriverLoaded();
    }
    return _window != nullptr;
}

bool GlWindow::UseOn(engine::Engine& engine, std::string& error) {
    g_window = _window.get();
    // The context has to be current before UseGl, which looks up GL functions and creates its
    // objects in it.
    _window->MakeCurrent();
    auto& rs = engine.Service<engine::RenderSystem>();
    rs.SetScreenSize(_window->Width(), _window->Height());
    return rs.UseGl(&Loader, _window->ShaderHeader(), error);
}

engine::Color32 Pixel(const engine::Image& image, int x, int y) {
    return image.At(x, y);
}

// Averages a square with sides of 2 * radius + 1. Pixels off the image are left out of both sum
// and count, so a radius of 1 at corner (0, 0) averages 4 pixels, not 9. If none is inside, the
// result is the clear colour.
engine::Color MeanColor(const engine::Image& image, int x, int y, int radius) {
    float r = 0, g = 0, b = 0, a = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
                continue;
            }
            const engine::Color c = engine::Color::FromRGBA8(image.At(px, py));
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
            ++n;
        }
    }
    return n ? engine::Color(r / n, g / n, b / n, a / n) : engine::Color::Clear();
}

::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name, int tolerance,
                                         int outliers) {
    const std::string golden = std::string(FENDREL_GOLDEN_DIR) + "/" + name + ".png";
    std::string error;
    const char* update = std::getenv("FENDREL_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites. The run then passes without comparing anything.
    if (update != nullptr && std::string(update) == "1") {
        if (!engine::ScreenCapture::WritePng(golden, actual, error)) {
            return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess() << "golden " << golden << " rewritten";
    }
    // Called from the failing branches alone, so a passing comparison leaves no file behind.
    auto writeActual = [&] {
        std::filesystem::create_directories(FENDREL_GOLDEN_ACTUAL_DIR);
        const std::string path = std::string(FENDREL_GOLDEN_ACTUAL_DIR) + "/" + name + ".png";
        std::string e;
        engine::ScreenCapture::WritePng(path, actual, e);
        return path;
    };
    engine::Image expected;
    if (!engine::ScreenCapture::ReadPng(golden, expected, error)) {
        return ::testing::AssertionFailure()
               << error << " (run with FENDREL_UPDATE_GOLDEN=1 to make it); actual image in "
               << writeActual();
    }
    // Must come before the pixel loop, which indexes both images by the size of the actual one.
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure()
               << name << ": size " << actual.width << "x" << actual.height << " where the golden is "
               << expected.width << "x" << expected.height << "; actual image in " << writeActual();
    }
    int bad = 0, worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const engine::Color32 a = actual.At(x, y), e = expected.At(x, y);
            // The largest channel difference counts, not the sum: differences of 3, 5, 6 and 0
            // give 6, which a tolerance of 6 accepts.
            const int d = std::max(
                {std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (d > tolerance) {
                ++bad;
            }
            // Tracked even within tolerance. On a tie the first pixel met is kept, row by row from
            // the bottom.
            if (d > worst) {
                worst = d;
                worstX = x;
                worstY = y;
            }
        }
    }
    // With the default of 8 outliers, 8 bad pixels pass and 9 fail.
    if (bad > outliers) {
        return ::testing::AssertionFailure()
               << name << ": " << bad << " pixels differ by more than " << tolerance << " (worst " << worst
               << " at " << worstX << "," << worstY << " from the bottom-left); actual image in "
               << writeActual();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
