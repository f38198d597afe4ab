// A click with its squash and buzz, then the frames of the squash: nothing may allocate once the
// tween pool is warm.
#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"

#include <benchmark/benchmark.h>

namespace {

// Times one button click plus one engine frame per iteration, with a scale animation attached to
// the button. Haptics go to a stub that only counts, so no device work enters the figure. Untimed
// rounds come first, then the heap allocations of the timed loop are reported per click.
class SilentHaptics final : public fendrel::IHapticsService {
public:
    void Haptic(fendrel::HapticTypes) override { ++played; }
    int played = 0;
};

void BM_ClickWithFeedback(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("button");
    // Kept inactive while the parts are wired, so the animation has its haptics and its button
    // before it first becomes active.
    go.SetActive(false);
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& feedback = go.AddComponent<fendrel::ButtonScaleAnimation>();
    SilentHaptics haptics;
    feedback.Construct(nullptr, &haptics);
    feedback.SetButton(&button);
    go.SetActive(true);
    // 30 rounds of 1/60 s are half a second of game time.
    for (int i = 0; i < 30; ++i) {
        button.OnClick().Invoke();  // warm
        engine.Frame(1.f / 60);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        button.OnClick().Invoke();
        engine.Frame(1.f / 60);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    benchmark::DoNotOptimize(haptics.played);
    state.counters["allocs_per_click"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ClickWithFeedback)->Unit(benchmark::kMicrosecond);

}  // namespace
