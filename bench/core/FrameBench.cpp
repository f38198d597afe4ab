// Frame cost of the object model: 10,000 active components with Update, and components that use no
// phase at all (which must cost nothing), plus heap allocations per steady frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.f; }
};

class Inert : public engine::Component {};

void BuildScene(int updating, int inert) {
    for (int i = 0; i < updating / 10; ++i) {
        engine::GameObject& go = engine::GameObject::Create("spinners");
        for (int k = 0; k < 10; ++k) {
            go.AddComponent<Spinner>();
        }
    }
    for (int i = 0; i < inert / 10; ++i) {
        engine::GameObject& go = engine::GameObject::Create("inert");
        for (int k = 0; k < 10; ++k) {
            go.AddComponent<Inert>();
        }
    }
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const int updating = static_cast<int>(state.range(0));
    const int inert = static_cast<int>(state.range(1));
    engine::Engine engine;
    BuildScene(updating, inert);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.f / 60.f);  // starts, first calls, list settling
    }
    long long allocationsBefore = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.f / 60.f);
        ++frames;
    }
    long long allocations = testsupport::AllocationCount() - allocationsBefore;
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(frames) * updating, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

}  // namespace

// The second argument adds components that implement no phase; the cost per updating component
// must not change with it.
BENCHMARK(BM_FrameWithUpdatingComponents)
    ->Args({10000, 0})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
