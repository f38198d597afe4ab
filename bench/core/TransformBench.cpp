// Frame cost of small per-frame animations: 300 objects whose one component turns their transform
// a little every Update, as level decorations and pickups do. The cost per spinner includes the
// Update call. Under a moving root every spinner's world matrix changes each frame and is read
// back afterwards, as a renderer would, so the lazy recomputation is part of the figure.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kSpinners = 300;

class Spinner final : public engine::Component {
public:
    explicit Spinner(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void Update() override { GetTransform().Rotate(Vector3::Up(), _speed * engine::Time::DeltaTime()); }

private:
    float _speed;
};

// Swings the root sideways, so every spinner under it moves in the world.
class Swing final : public engine::Component {
protected:
    void Update() override {
        _phase += engine::Time::DeltaTime();
        GetTransform().SetLocalPosition({3.f * std::sin(_phase), 0, 0});
    }

private:
    float _phase = 0;
};

struct SpinnerScene {
    engine::Transform* root = nullptr;
    std::vector<engine::Transform*> spinners;
};

SpinnerScene BuildSpinners(bool underMovingRoot) {
    SpinnerScene scene;
    if (underMovingRoot) {
        engine::GameObject& root = engine::GameObject::Create("root");
        root.AddComponent<Swing>();
        scene.root = &root.GetTransform();
    }
    for (int i = 0; i < kSpinners; ++i) {
        engine::GameObject& go = engine::GameObject::Create("spinner", scene.root);
        go.GetTransform().SetLocalPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        go.AddComponent<Spinner>(30.f + static_cast<float>(i % 7) * 10.f);
        scene.spinners.push_back(&go.GetTransform());
    }
    return scene;
}

void RunSpinners(benchmark::State& state, bool underMovingRoot, bool readWorld) {
    engine::Engine engine;
    SpinnerScene scene = BuildSpinners(underMovingRoot);
    auto frame = [&] {
        engine.Frame(1.f / 60.f);
        if (readWorld) {
            for (engine::Transform* t : scene.spinners) {
                benchmark::DoNotOptimize(t->LocalToWorldMatrix());
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        frame();  // starts, first calls, list settling
    }
    const long long allocationsBefore = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const long long allocations = testsupport::AllocationCount() - allocationsBefore;
    state.counters["ns_per_spinner"] = benchmark::Counter(
        static_cast<double>(frames) * kSpinners, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations > 0) {
        state.SkipWithError("a steady frame allocated");
    }
}

void BM_Spinners(benchmark::State& state) {
    RunSpinners(state, false, false);
}
void BM_SpinnersRead(benchmark::State& state) {
    RunSpinners(state, false, true);
}
void BM_SpinnersUnderMovingRoot(benchmark::State& state) {
    RunSpinners(state, true, true);
}

// One change to a leaf transform, without the frame around it.
void BM_LeafSetRotation(benchmark::State& state) {
    engine::Engine engine;
    engine::Transform& t = engine::GameObject::Create("leaf").GetTransform();
    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 20, 0);
    bool flip = false;
    for (auto _ : state) {
        t.SetLocalRotation(flip ? a : b);
        flip = !flip;
        benchmark::ClobberMemory();
    }
}

void BM_LeafSetPosition(benchmark::State& state) {
    engine::Engine engine;
    engine::Transform& t = engine::GameObject::Create("leaf").GetTransform();
    float x = 0;
    for (auto _ : state) {
        t.SetPosition({x, 1, 2});
        x += 0.25f;
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_Spinners)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinnersRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinnersUnderMovingRoot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeafSetRotation);
BENCHMARK(BM_LeafSetPosition);
