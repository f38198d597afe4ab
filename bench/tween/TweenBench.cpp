// Tween engine cost: 500 running tweens per frame (goal: under 50 microseconds, no allocation),
// and the same with punches created and finished every frame, as hits in flight do.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// 500 transforms, each with a looping move, scale or rotation in game or real time.
std::vector<engine::Transform*> StartTweens(int count) {
    std::vector<engine::Transform*> objects;
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::GameObject::Create("tweened").GetTransform();
        objects.push_back(&t);
        const float duration = 0.5f + 0.003f * static_cast<float>(i);
        switch (i % 3) {
            case 0:
                engine::DOLocalMove(t, {1, 2, 3}, duration).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::DOScale(t, 1.5f, duration)
                    .SetEase(engine::Ease::OutBack)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            default:
                engine::DOLocalRotate(t, {0, 360, 0}, duration, engine::RotateMode::FastBeyond360)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1)
                    .SetUpdate(true);
                break;
        }
    }
    return objects;
}

void Report(benchmark::State& state, long long allocations, int64_t frames) {
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_Update500Tweens(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Service<engine::TweenManager>();
    tweens.SetCapacity(500, 50);
    StartTweens(static_cast<int>(state.range(0)));
    engine.Frame(kDt);
    const long long before = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        tweens.Update(kDt, kDt);
        ++frames;
    }
    Report(state, testsupport::AllocationCount() - before, frames);
}
BENCHMARK(BM_Update500Tweens)->Arg(500)->Unit(benchmark::kMicrosecond);

// Ten new punches a frame on top of the 500, each living 0.4 s (about 240 alive at once).
void BM_Update500TweensWithPunches(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Service<engine::TweenManager>();
    tweens.SetCapacity(800, 50);
    std::vector<engine::Transform*> objects = StartTweens(500);
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 10; ++k) {
            engine::Transform& t = *objects[next++ % objects.size()];
            engine::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.4f).OnComplete([&t] {
                t.SetLocalScale(engine::Vector3::One());
            });
        }
        tweens.Update(kDt, kDt);
    };
    for (int i = 0; i < 60; ++i) {
        frame();  // warm: every slot in use once
    }
    const long long before = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    Report(state, testsupport::AllocationCount() - before, frames);
}
BENCHMARK(BM_Update500TweensWithPunches)->Unit(benchmark::kMicrosecond);

// The whole frame loop with the 500 tweens, for comparison with an empty frame.
void BM_Frame500Tweens(benchmark::State& state) {
    engine::Engine engine;
    engine.Service<engine::TweenManager>().SetCapacity(500, 50);
    StartTweens(500);
    engine.Frame(kDt);
    const long long before = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(kDt);
        ++frames;
    }
    Report(state, testsupport::AllocationCount() - before, frames);
}
BENCHMARK(BM_Frame500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
