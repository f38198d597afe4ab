// The debug console's registry (headless) and its overlay over offscreen GL.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/console/DebugConsole.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/KeepGlDriverLoaded.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class Console : public ::testing::Test {
protected:
    Engine engine;
    // Members are built in declaration order, so engine has to stay above this reference, which is
    // taken from it. gtest builds a new fixture, and so a new engine, for each test.
    DebugConsole& console = engine.Service<DebugConsole>();
};

TEST_F(Console, ActionsRunByName) {
    int resets = 0;
    console.AddAction("Reset Game (Restart Required)", [&] { ++resets; });
    EXPECT_TRUE(console.HasAction("Reset Game (Restart Required)"));
    EXPECT_TRUE(console.InvokeAction("Reset Game (Restart Required)"));
    EXPECT_EQ(resets, 1);
    // The capture has to exist before the failing call, or its error would go unseen. "Reset" is
    // only the start of the registered name, which shows that lookup wants the whole name and not
    // a prefix.
    LogCapture log;
    EXPECT_FALSE(console.InvokeAction("Reset"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no action named 'Reset'"));
}

TEST_F(Console, AnActionMayRemoveItselfWhileItRuns) {
    int runs = 0;
    // The action removes its own entry from inside the call, so InvokeAction has to keep the
    // callable alive until it returns. The removal counts at once: the second invoke finds nothing
    // and runs stays at 1.
    console.AddAction("Once", [&] {
        ++runs;
        console.RemoveAction("Once");
    });
    EXPECT_TRUE(console.InvokeAction("Once"));
    EXPECT_FALSE(console.InvokeAction("Once"));
    EXPECT_EQ(runs, 1);
}

TEST_F(Console, ASecondRegistrationReplacesTheFirst) {
    std::string ran;
    console.AddAction("A", [&] { ran += "first"; });
    console.AddAction("B", [] {});
    console.AddAction("A", [&] { ran += "second"; });
    console.InvokeAction("A");
    EXPECT_EQ(ran, "second");
    // A is listed once, before B, although it was registered again after B. The two removals below
    // check the same from the other side: if the first registration were still stored, the second
    // RemoveAction would find it and return true.
    EXPECT_EQ(console.ActionNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(console.RemoveAction("A"));
    EXPECT_FALSE(console.RemoveAction("A"));
}

// A variable as the game keeps one: the value outlives the handler that reacts to it.
struct Counter {
    int value = 0;
    std::vector<int> added;
    // Both lambdas hold this, so the Counter must stay at the same address for as long as the
    // console may call them.
    void Register(DebugConsole& c) {
        c.AddInt(
            "Coins", [this] { return value; },
            [this](int v) {
                value = v;
                added.push_back(v);
            });
    }
};

TEST_F(Console, VariablesCallTheirSetterOnlyWhenTheValueChanges) {
    Counter coins;
    coins.Register(console);
    // The new value is compared with what the getter returns. Going from 0 to 500 calls the
    // setter, 500 again returns false without calling it, and 200 calls it once more, so added
    // ends as 500, 200.
    EXPECT_TRUE(console.SetInt("Coins", 500));
    EXPECT_FALSE(console.SetInt("Coins", 500));
    EXPECT_TRUE(console.SetInt("Coins", 200));
    EXPECT_EQ(coins.added, (std::vector<int>{500, 200}));
    EXPECT_EQ(console.GetInt("Coins"), 200);
    EXPECT_EQ(console.GetInt("Gems"), std::nullopt);
    LogCapture log;
    // An unknown name returns false just as an unchanged value does, so the logged error is what
    // tells the two cases apart.
    EXPECT_FALSE(console.SetInt("Gems", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no variable named 'Gems'"));
}

TEST_F(Console, AHandlerRegisteredAgainRunsOncePerChange) {
    Counter coins;
    coins.Register(console);
    console.RemoveInt("Coins");  // the component went away
    coins.Register(console);     // and came back
    // This call has no RemoveInt before it, so it must replace the handler in place. If handlers
    // piled up, one SetInt could record 7 more than once.
    coins.Register(console);
    console.SetInt("Coins", 7);
    EXPECT_EQ(coins.added, (std::vector<int>{7}));
    EXPECT_EQ(console.IntNames(), (std::vector<std::string>{"Coins"}));
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    // The event is zeroed above, so fields that are not set here read as 0 and not as leftover
    // memory.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(Console, BackquoteTogglesItWhereAvailable) {
    console.SetAvailable(true);
    console.HandleSdlEvent(Key(SDLK_BACKQUOTE));
    EXPECT_TRUE(console.IsOpen());
    console.HandleSdlEvent(Key(SDLK_BACKQUOTE, true));  // held down: no flicker
    EXPECT_TRUE(console.IsOpen());
    console.HandleSdlEvent(Key(SDLK_a));
    EXPECT_TRUE(console.IsOpen());
    console.HandleSdlEvent(Key(SDLK_BACKQUOTE));
    EXPECT_FALSE(console.IsOpen());
    // Once the console is unavailable, the same key press that opened it before has to be ignored,
    // and it must not claim input either.
    console.SetAvailable(false);
    console.HandleSdlEvent(Key(SDLK_BACKQUOTE));
    EXPECT_FALSE(console.IsOpen());
    EXPECT_FALSE(console.WantsInput());
}

namespace {
// The loader is passed as a plain function pointer with no room for context, so the window reaches
// it through this global. It must be set before UseGl asks for the first GL function.
Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window->GetProcAddress(name);
}
}  // namespace

TEST(ConsoleOverlay, DrawsOverTheSceneWhenOpen) {
    WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.visible = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window) {
        // Machines without a usable GL context skip the test, so a missing driver does not count
        // as a failure.
        GTEST_SKIP() << "no GL here: " << error;
    }
    rendertest::KeepGlDriverLoaded();
    g_window = window.get();
    // The capture sits outside the engine's block so that GL errors logged while the engine is
    // torn down are caught too. The window is also declared outside, which keeps its context alive
    // until the engine is gone.
    LogCapture log;
    {
        Engine engine;
        RenderSystem& rs = engine.Service<RenderSystem>();
        rs.SetScreenSize(window->Width(), window->Height());
        ASSERT_TRUE(rs.UseGl(&Loader, window->ShaderHeader(), error)) << error;
        Camera& cam = GameObject::Create("Camera").AddComponent<Camera>();
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor(Color(0, 1, 0, 1));
        DebugConsole& console = engine.Service<DebugConsole>();
        console.AddAction("Reset Game (Restart Required)", [] {});
        console.AddInt(
            "Level", [] { return 3; }, [](int) {});
        ASSERT_TRUE(
            console.AttachWindow(window->Handle(), window->GlContext(), window->ShaderHeader(), error))
            << error;

        // Renders one frame, reads it back and counts the pixels that are still exactly the clear
        // colour. A pixel the overlay merely tints no longer matches, so translucent parts count
        // as covered.
        auto greenPixels = [&] {
            engine.Frame(1.0f / 60.0f);
            Image image;
            EXPECT_TRUE(rs.ReadScreen(image));
            int green = 0;
            for (const Color32& c : image.pixels) {
                green += (c.r == 0 && c.g == 255 && c.b == 0) ? 1 : 0;
            }
            return green;
        };
        const int closed = greenPixels();
        // With nothing drawn over it, the camera's clear fills all 76800 pixels. This is the
        // baseline for the two later counts.
        EXPECT_EQ(closed, 320 * 240);
        console.SetAvailable(true);
        console.SetOpen(true);
        greenPixels();  // ImGui lays its window out on the first frame
        const int open = greenPixels();
        // A tenth of the screen is 7680 pixels, so the count has to fall below 69120. The margin
        // keeps the check independent of the exact window layout and font.
        EXPECT_LT(open, closed - 320 * 240 / 10);  // its window covers a good part of the screen
        console.SetOpen(false);
        EXPECT_EQ(greenPixels(), closed);
        // The overlay and the GL renderer are let go while the window and its context still exist.
        console.DetachWindow();
        rs.UseNull();
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GL error"));
}

}  // namespace
