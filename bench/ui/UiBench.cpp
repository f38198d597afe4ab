// Frame cost of a 500-node canvas: fifty list rows of nine nodes each (background, icon, two
// texts, a button with its label, a fill bar and its fill, a badge) under a vertical layout.
// - Steady: the pointer rests on a row; each frame hit-tests it and brings layout, meshes and draw
//   lists up to date, which must cost next to nothing and allocate nothing.
// - OneTextChanges: a counter text changes every frame: its layout, its mesh and its canvas's
//   draw list are rebuilt.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;
using namespace engine::ui;
using Image = engine::ui::Image;  // not the renderer's engine::Image

// The cast is unchecked and holds because CreateWith gives the new object a RectTransform as its
// transform.
RectTransform& Node(const std::string& name, Transform& parent) {
    return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
}

struct Scene {
    // Must stay above ui and events: members are initialised in this order, and both Current calls
    // need the engine to exist.
    Engine engine;
    UiSystem& ui = UiSystem::Current();
    EventSystem& events = EventSystem::Current();
    Canvas* canvas = nullptr;
    Text* counter = nullptr;
    int nodes = 0;

    Scene() {
        ui.SetScreenSize(1080, 1920);
        GameObject& root = GameObject::CreateWith<RectTransform>("canvas");
        canvas = &root.AddComponent<Canvas>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // Equal to the screen size set above, so the scale is 1 and the sizes below are in pixels.
        scaler.SetReferenceResolution({1080, 1920});
        RectTransform& list = Node("list", root.GetTransform());
        // Anchors in opposite corners with no extra size make the list fill the canvas.
        list.SetAnchors({0, 0}, {1, 1});
        list.SetSizeDelta({0, 0});
        auto& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
        // Rows keep their preferred height instead of sharing out the spare space: 50 * 36 plus 49
        // gaps of 2 is 1898, which just fits into 1920.
        column.SetChildForceExpandHeight(false);
        column.SetSpacing(2);
        nodes = 1;
        for (int r = 0; r < 50; ++r) {
            RectTransform& row = Node("row", list);
            row.GetGameObject().AddComponent<Image>().SetColor({0.12f, 0.16f, 0.27f, 1});
            row.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(36);
            auto& line = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            line.SetSpacing(8);
            line.SetPadding({8, 8, 2, 2});
            Node("icon", row).GetGameObject().AddComponent<Image>();
            Text& name = Node("name", row).GetGameObject().AddComponent<Text>();
            name.SetFontSize(28);
            name.SetText("Item " + std::to_string(r));
            Text& value = Node("value", row).GetGameObject().AddComponent<Text>();
            value.SetFontSize(28);
            value.SetText("<color=yellow>" + std::to_string(r * 10) + "</color> coins");
            // One value text from the middle of the list is kept for BM_CanvasOneTextChanges to
            // rewrite.
            if (r == 25) {
                counter = &value;
            }
            RectTransform& button = Node("button", row);
            button.GetGameObject().AddComponent<Image>().SetColor({1.0f, 0.69f, 0.13f, 1});
            button.GetGameObject().AddComponent<Button>();
            Node("label", button).GetGameObject().AddComponent<Text>().SetText("Go");
            RectTransform& bar = Node("bar", row);
            bar.GetGameObject().AddComponent<Image>().SetColor({0.2f, 0.25f, 0.33f, 1});
            RectTransform& fill = Node("fill", bar);
            fill.SetAnchors({0, 0}, {1, 1});
            fill.SetSizeDelta({0, 0});
            Image& fillImage = fill.GetGameObject().AddComponent<Image>();
            fillImage.SetType(Image::Type::Filled);
            fillImage.SetFillMethod(Image::FillMethod::Horizontal);
            // Spreads the fill from 0 in row 0 through 0.5 in row 25 to 0.98 in row 49.
            fillImage.SetFillAmount(static_cast<float>(r) / 50.0f);
            Node("badge", row).GetGameObject().AddComponent<Image>();
            nodes += 10;
        }
        // Lets layout, meshes and draw lists settle and their buffers grow, so that each benchmark
        // starts counting from a finished canvas.
        for (int i = 0; i < 5; ++i) {
            Frame();
        }
    }

    // The pointer is set before the engine runs, so the frame works with this position. It is the
    // same point each time, which keeps the hovered element unchanged.
    void Frame() {
        events.SetPointer(false, {300, 1500});
        engine.Frame(1.0f / 60.0f);
    }
};

// The average is a fraction, so even a rare allocation shows: 3 in 1000 frames give 0.003. Zero
// frames give 0 instead of a division by zero. The quad count is that of the draw list after the
// last frame.
void Report(benchmark::State& state, const Scene& scene, long long allocations, int64_t frames) {
    state.counters["nodes"] = scene.nodes;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["quads"] = static_cast<double>(scene.canvas->DrawList().QuadCount());
}

void BM_CanvasSteadyFrame(benchmark::State& state) {
    Scene scene;
    // Both starting counts are read after the Scene constructor, which leaves out the cost of
    // building and warming up.
    const uint64_t buildsBefore = scene.ui.BuildCount();
    const long long before = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Frame();
        // Keeps the compiler from dropping a query whose answer is not used.
        benchmark::DoNotOptimize(scene.events.IsPointerOverGameObject());
        ++frames;
    }
    Report(state, scene, testsupport::AllocationCount() - before, frames);
    // A total for the whole run, not a figure per frame; 0 means that nothing was rebuilt.
    state.counters["builds"] = static_cast<double>(scene.ui.BuildCount() - buildsBefore);
}

void BM_CanvasOneTextChanges(benchmark::State& state) {
    Scene scene;
    // Built before counting starts, so their own allocations are left out. They differ in one
    // digit and have the same length, so the amount of text stays equal from frame to frame.
    std::string texts[2] = {"<color=yellow>1234</color> coins", "<color=yellow>1235</color> coins"};
    const long long before = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // Even frames take the first text and odd ones the second, so the text differs from the
        // one before each time; the first call replaces the 250 of row 25.
        scene.counter->SetText(texts[frames & 1]);
        scene.Frame();
        ++frames;
    }
    Report(state, scene, testsupport::AllocationCount() - before, frames);
}

// Hit tests alone: the topmost of 500 nodes under a point.
void BM_Raycast(benchmark::State& state) {
    // No frame runs inside the loop: the rays meet the layout that the constructor's warm-up
    // frames left behind.
    Scene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.events.Raycast({300, 1500}));
    }
}

}  // namespace

BENCHMARK(BM_CanvasSteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasOneTextChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
