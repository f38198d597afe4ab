// A 20-panel carousel with culling, wrap and a transition effect, gliding from panel to panel: a
// frame must stay small and allocate nothing.
#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/UI/Helpers/ScrollSnap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using engine::ui::RectTransform;

// Builds a carousel out of plain nodes and times engine frames while it glides. Node makes each
// sized rectangle: canvas, viewport, content and panels. The scroll rect and the snap component
// share the viewport, and the snap gets its settings and a listener before Setup. One frame
// counter then runs through the warm and the timed loop and asks for the next panel every 20
// frames.
RectTransform& Node(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    engine::GameObject& go = engine::GameObject::CreateWith<RectTransform>(name, parent);
    auto& rt = static_cast<RectTransform&>(go.GetTransform());
    rt.SetSizeDelta(size);
    return rt;
}

void BM_CarouselFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ui::UiSystem::Current().SetScreenSize(1080, 1920);
    RectTransform& root = Node("canvas", nullptr, {1080, 1920});
    root.GetGameObject().AddComponent<engine::ui::Canvas>();
    RectTransform& viewport = Node("viewport", &root, {600, 400});
    RectTransform& content = Node("content", &viewport, {100, 400});
    for (int i = 0; i < 20; ++i) {
        Node("panel" + std::to_string(i), &content, {100, 100});
    }
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&content);
    auto& snap = viewport.GetGameObject().AddComponent<fendrel::ScrollSnap>();
    snap.SizeControlMode = fendrel::SizeControl::Manual;
    snap.Size = {300, 300};
    snap.UseOcclusionCulling = true;
    snap.UseInfiniteScrolling = true;
    // The listener adds up what it receives and the sum is used after the loop, so the compiler
    // cannot drop the listener's work.
    float sum = 0;
    // The subscription is kept in a local so that it lasts through both loops.
    engine::Subscription effects =
        snap.OnTransitionEffects.Subscribe([&sum](engine::GameObject&, float d) { sum += std::fabs(d); });
    snap.Setup();
    int frame = 0;
    // Warms up over six moves, at frames 0, 20, 40, 60, 80 and 100.
    for (; frame < 120; ++frame) {
        if (frame % 20 == 0) {
            snap.GoToNextPanel();
        }
        engine.Frame(1.f / 60);  // warm
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        // Incremented before the test, so the first timed frame is 121 and the first timed move
        // comes at 140. With 20 panels, a run of more than 400 frames asks for enough moves to go
        // right round the carousel.
        if (++frame % 20 == 0) {
            snap.GoToNextPanel();
        }
        engine.Frame(1.f / 60);
    }
    // The count is only reported as a counter here; a value above zero does not stop the run.
    const long long allocations = testsupport::AllocationCount() - before;
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
