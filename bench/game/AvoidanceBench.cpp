// Avoidance sensing of 100 objects among 200 colliders: the main thread's share of a frame and its
// allocations, the wall time of one whole batch on the workers against 8,000 single ray casts on
// the main thread in the same run, and how long a fixed step waits for a batch in flight.
#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/JobSystem.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidBehaviour.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;

struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct AvoidanceScene {
    engine::Engine engine;
    fendrel::AvoidanceManager* manager = nullptr;

    AvoidanceScene() {
        Lcg r{5};
        for (int i = 0; i < 200; ++i) {
            engine::GameObject& go = engine::GameObject::Create("collider");
            go.SetLayer(10);
            go.GetTransform().SetPosition({r.Range(-100, 100), r.Range(-20, 20), r.Range(-100, 100)});
            go.AddComponent<engine::BoxCollider>().SetSize({r.Range(2, 12), r.Range(2, 12), r.Range(2, 12)});
        }
        engine.Frame(0.02f);
        manager = &engine::GameObject::Create("AvoidanceManager").AddComponent<fendrel::AvoidanceManager>();
        for (int i = 0; i < 100; ++i) {
            engine::GameObject& go = engine::GameObject::Create("object");
            go.SetActive(false);
            go.GetTransform().SetPosition({r.Range(-100, 100), r.Range(-20, 20), r.Range(-100, 100)});
            go.AddComponent<fendrel::AvoidBehaviour>().SetAvoidanceManager(manager);
            go.SetActive(true);
        }
    }
};

double SecondsOf8000SingleCasts() {
    Lcg r{9};
    const std::vector<Vector3> directions = fendrel::AvoidanceManager::GetDirections(80);
    std::vector<Vector3> origins;
    for (int i = 0; i < 100; ++i) {
        origins.push_back({r.Range(-100, 100), r.Range(-20, 20), r.Range(-100, 100)});
    }
    engine::RaycastHit hit;
    int hits = 0;
    const auto start = Clock::now();
    for (const Vector3& origin : origins) {
        for (const Vector3& direction : directions) {
            hits += engine::Physics::Raycast(origin, direction, hit, 100.0f, 1 << 10) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One frame of the game: the manager collects a finished batch and schedules the next; the frame
// time is the main thread's, fixed step and its wait for the batch included.
void BM_AvoidanceFrame(benchmark::State& state) {
    AvoidanceScene scene;
    for (int i = 0; i < 60; ++i) {
        scene.engine.Frame(1.0f / 60.0f);  // warm: the batches are running
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        scene.engine.Frame(1.0f / 60.0f);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["workers"] = engine::JobSystem::Shared().WorkerCount();
}
BENCHMARK(BM_AvoidanceFrame)->Unit(benchmark::kMicrosecond);

// One whole batch: scheduled by a frame, then waited for; against 8,000 single casts, the two
// alternating in one loop so that the machine's load and clock drift hit them alike.
void BM_AvoidanceBatchWallTime(benchmark::State& state) {
    AvoidanceScene scene;
    scene.engine.Frame(1.0f / 60.0f);
    scene.manager->CompleteRunningBatch();
    double batches = 0, singles = 0;
    for (auto _ : state) {
        // A frame that only collects and schedules: no fixed step at this delta.
        engine::Time::SetTimeScale(0);
        const auto start = Clock::now();
        scene.engine.Frame(1.0f / 60.0f);
        scene.manager->CompleteRunningBatch();
        batches += std::chrono::duration<double>(Clock::now() - start).count();
        singles += SecondsOf8000SingleCasts();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["batch_us"] = batches * 1e6 / iterations;
    state.counters["single_casts_us"] = singles * 1e6 / iterations;
    state.counters["batch_to_single"] = batches / singles;
    state.counters["workers"] = engine::JobSystem::Shared().WorkerCount();
}
BENCHMARK(BM_AvoidanceBatchWallTime)->Unit(benchmark::kMicrosecond);

// A fixed step just after a batch was scheduled: the world waits for the batch's casts before it
// steps. The previous batch is finished first, or the frame before would find its fold still
// running, schedule nothing, and the step would time a world with no casts in flight.
void BM_AvoidanceFixedStepWait(benchmark::State& state) {
    AvoidanceScene scene;
    for (auto _ : state) {
        scene.manager->CompleteRunningBatch();
        engine::Time::SetTimeScale(0);
        scene.engine.Frame(1.0f / 60.0f);  // collects and schedules
        engine::Time::SetTimeScale(1);
        const auto start = Clock::now();
        scene.engine.Frame(0.05f);  // its fixed steps wait for the batch in flight
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    scene.manager->CompleteRunningBatch();
    state.counters["workers"] = engine::JobSystem::Shared().WorkerCount();
}
BENCHMARK(BM_AvoidanceFixedStepWait)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
