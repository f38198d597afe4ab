// Heap allocations of a steady fixed step with 200 colliders, 50 of them on moving kinematic
// bodies crossing triggers (events every step), and of the non-allocating queries. Both global
// operator new and Bullet's own allocator are counted; any allocation fails the benchmark.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

using engine::Vector3;

// Swings its body back and forth along z through the row of level objects.
class Shuttle final : public engine::Component {
public:
    // The phase is in radians and sets where in the swing the body starts; x is the lane it keeps
    // to.
    Shuttle(float phase, float x) : _phase(phase), _x(x) {}

protected:
    void FixedUpdate() override {
        // The phase grows by one radian per second, so a full swing takes about 6.28 s and reaches
        // 40 units either side of the centre.
        _phase += engine::Time::FixedDeltaTime();
        if (auto* rb = GetComponent<engine::Rigidbody>()) {
            rb->MovePosition({_x, 0, 40.f * std::sin(_phase)});
        }
    }

private:
    float _phase;
    float _x;
};

class EventCounter final : public engine::Component {
public:
    // Counted per object. The handlers only bump an integer, so receiving an event adds no
    // allocation of its own to the step.
    int events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

void BuildLevel() {
    // 150 level objects: solid boxes and trigger spheres in 5 lanes along z.
    for (int i = 0; i < 150; ++i) {
        engine::GameObject& go = engine::GameObject::Create("level");
        go.SetLayer(i % 2 == 0 ? 15 : 13);
        // The remainder picks the lane and the integer division the row: object 7 lands at x = 6,
        // z = -42, and the last one, 149, at x = 12, z = 42. The swings of 40 stay within these
        // rows.
        go.GetTransform().SetPosition(
            {static_cast<float>(i % 5) * 3.f, 0, -45.f + static_cast<float>(i / 5) * 3.f});
        if (i % 2 == 0) {
            go.AddComponent<engine::BoxCollider>();
        } else {
            go.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        }
        go.AddComponent<EventCounter>();
    }
    // 50 kinematic bodies with trigger spheres.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& go = engine::GameObject::Create("body");
        go.SetLayer(9);
        go.AddComponent<engine::Rigidbody>();
        // Even bodies are triggers and odd ones are not, but both kinds pass through the level's
        // trigger spheres.
        go.AddComponent<engine::SphereCollider>().SetIsTrigger(i % 2 == 0);
        // Ten bodies share each lane. Neighbours in a lane are five indices apart, so their phases
        // differ by 1.85 radians and they do not swing as one block.
        go.AddComponent<Shuttle>(static_cast<float>(i) * 0.37f, static_cast<float>(i % 5) * 3.f);
        go.AddComponent<EventCounter>();
    }
}

void BM_SteadyFixedStep(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel();
    // 500 frames of 0.02 s make 10 s, longer than one full swing of about 6.28 s.
    for (int i = 0; i < 500; ++i) {
        engine.Frame(0.02f);  // every swing once: lists and pools reach their steady size
    }
    // Both counts are read after the warm-up, so building the level and growing the lists stay out
    // of the result.
    const long long heapBefore = testsupport::AllocationCount();
    const long long bulletBefore = testsupport::BulletAllocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        engine.Frame(0.02f);
        ++steps;
    }
    const double heap =
        static_cast<double>(testsupport::AllocationCount() - heapBefore) / static_cast<double>(steps);
    const double bullet =
        static_cast<double>(testsupport::BulletAllocationCount() - bulletBefore) / static_cast<double>(steps);
    state.counters["heap_allocs_per_step"] = heap;
    state.counters["bullet_allocs_per_step"] = bullet;
    // A single allocation anywhere in the measured run makes an average positive, so this
    // tolerates none.
    if (heap > 0 || bullet > 0) {
        state.SkipWithError("a steady fixed step allocated");
    }
}

void BM_NonAllocQueries(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel();
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
    }
    // Fixed buffers owned by the benchmark and overwritten by each query. The capacities passed
    // below, 4 and 10, must not exceed these sizes.
    engine::RaycastHit hits[4];
    engine::Collider* found[10];
    // One round is 20 queries, four in each of five lanes. The casts start at z = -50, before the
    // first row at -45, and run 100 units past the last row at 42, so a lane's 30 objects lie
    // along the path while only 4 hits fit.
    auto queries = [&] {
        int n = 0;
        for (int lane = 0; lane < 5; ++lane) {
            const Vector3 from(static_cast<float>(lane) * 3.f, 0, -50.f);
            n += engine::Physics::SphereCastNonAlloc(from, 1.f, {0, 0, 1}, hits, 4, 100.f);
            n += engine::Physics::RaycastNonAlloc(from, {0, 0, 1}, hits, 4, 100.f);
            n += engine::Physics::Raycast(from, {0, 0, 1}, hits[0]) ? 1 : 0;
            n += engine::Physics::OverlapSphereNonAlloc({static_cast<float>(lane) * 3.f, 0, 0}, 5.f, found,
                                                        10);
        }
        return n;
    };
    queries();  // per-thread traversal stacks are made on first use
    const long long heapBefore = testsupport::AllocationCount();
    const long long bulletBefore = testsupport::BulletAllocationCount();
    int64_t rounds = 0;
    for (auto _ : state) {
        // Using the summed count keeps the compiler from dropping the queries. No frame runs in
        // this loop, so each round asks the same questions of a still scene.
        benchmark::DoNotOptimize(queries());
        ++rounds;
    }
    const double heap =
        static_cast<double>(testsupport::AllocationCount() - heapBefore) / static_cast<double>(rounds);
    const double bullet = static_cast<double>(testsupport::BulletAllocationCount() - bulletBefore) /
                          static_cast<double>(rounds);
    state.counters["heap_allocs_per_round"] = heap;
    state.counters["bullet_allocs_per_round"] = bullet;
    if (heap > 0 || bullet > 0) {
        state.SkipWithError("a non-allocating query allocated");
    }
}

}  // namespace

BENCHMARK(BM_SteadyFixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NonAllocQueries)->Unit(benchmark::kMicrosecond);

// Defines main(), so a program can link only one file that has this line.
BENCHMARK_MAIN();
