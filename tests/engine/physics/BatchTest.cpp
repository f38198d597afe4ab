// Batched ray casts on the worker pool give exactly what single casts give, wait for what they
// depend on, and the world waits for them before it changes; plus the job pool and its buffers.
#include "PhysicsTestUtil.h"

#include "engine/core/Log.h"
#include "engine/physics/JobSystem.h"
#include "engine/physics/NativeArray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

using namespace engine;
using namespace physicstest;

namespace {

// Small deterministic generator: the same world and rays on every machine.
struct Lcg {
    uint32_t state;
    // Advances the state modulo 2^32 and keeps the upper 24 bits, which a float holds exactly, so
    // the result is at least 0 and below 1. From state 7 the next state is 1025555898; shifted
    // right by 8 that is 4006077, and divided by 2^24 about 0.2388.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Fills a world with 60 rotated boxes, spheres and capsules and prepares 1000 random rays. Tests
// run the rays as a batch and compare each result with the one a single cast gives.
class BatchWorld : public ::testing::Test {
protected:
    BatchWorld() {
        Lcg r{7};
        for (int i = 0; i < 60; ++i) {
            const Vector3 p(r.Range(-10, 10), r.Range(-3, 3), r.Range(-10, 10));
            // Layers cycle through 9 to 15, the same ones the random masks in MakeCommand choose
            // from.
            const int layer = 9 + i % 7;
            const bool trigger = i % 5 == 0;
            Collider* c = nullptr;
            switch (i % 3) {
                case 0:
                    c = &Box("box", p, {r.Range(0.5f, 4), r.Range(0.5f, 4), r.Range(0.5f, 4)}, layer,
                             trigger);
                    break;
                case 1:
                    c = &Sphere("sphere", p, r.Range(0.3f, 2), layer, trigger);
                    break;
                default:
                    // This branch is reached when i % 3 is 2, so the direction passed is 2 and
                    // each capsule runs along its local z axis.
                    c = &Capsule("capsule", p, r.Range(0.3f, 1), r.Range(1, 4), i % 3, layer, trigger);
                    break;
            }
            c->GetTransform().SetRotation(
                Quaternion::Euler(r.Range(0, 360), r.Range(0, 360), r.Range(0, 360)));
            colliders.push_back(c);
        }
        // Rotations were set after the colliders were created, and queries see transform changes
        // only after a step.
        engine.Frame(0.02f);
        commands = NativeArray<RaycastCommand>(kRays);
        for (int i = 0; i < kRays; ++i) {
            commands[i] = MakeCommand(r);
        }
    }
    // NativeArray logs a warning when it is destroyed without Dispose(), so the fixture releases
    // it explicitly.
    ~BatchWorld() override { commands.Dispose(); }

    static RaycastCommand MakeCommand(Lcg& r) {
        RaycastCommand c;
        c.from = Vector3(r.Range(-12, 12), r.Range(-4, 4), r.Range(-12, 12));
        c.direction = Vector3(r.Range(-1, 1), r.Range(-0.3f, 0.3f), r.Range(-1, 1));
        // About one ray in ten is unbounded, so the infinite distance is covered along with finite
        // ones.
        c.distance = r.Next() < 0.1f ? Physics::kInfinity : r.Range(5, 60);
        // 0xfe00 keeps bits 9 to 15, the layers in use. The random mask may leave out some or all
        // of them, so rays that ignore colliders in their path are compared too.
        c.layerMask = r.Next() < 0.7f ? LayerMask::kDefaultRaycastLayers : int(r.Next() * 65536) & 0xfe00;
        c.hitTriggers =
            r.Next() < 0.5f ? QueryTriggerInteraction::UseGlobal : QueryTriggerInteraction::Ignore;
        return c;
    }

    // ASSERT leaves only this helper, so after a collider mismatch the remaining fields of that
    // ray are skipped and the caller goes on with the next one. Floats are compared exactly,
    // because a batch has to give the very same result as a single cast.
    static void ExpectSame(const RaycastHit& batch, const RaycastHit& single, int i) {
        ASSERT_EQ(batch.collider, single.collider) << "ray " << i;
        if (single.collider != nullptr) {
            EXPECT_EQ(batch.distance, single.distance) << "ray " << i;
            EXPECT_EQ(batch.point, single.point) << "ray " << i;
            EXPECT_EQ(batch.normal, single.normal) << "ray " << i;
            EXPECT_EQ(batch.transform, single.transform) << "ray " << i;
        } else {
            // A miss must leave a cleared hit, not values from an earlier ray.
            EXPECT_EQ(batch.distance, 0.f) << "ray " << i;
        }
    }

    // Builds the expected results in the batch layout: ray i owns the slots from i * maxHits
    // onward. Slots without a hit keep the empty RaycastHit the vector was filled with, which
    // ExpectSame treats as a miss.
    std::vector<RaycastHit> Singles(int maxHits) const {
        std::vector<RaycastHit> out(static_cast<size_t>(kRays * maxHits));
        for (int i = 0; i < kRays; ++i) {
            const RaycastCommand& c = commands[i];
            Physics::RaycastNonAlloc(c.from, c.direction, &out[static_cast<size_t>(i * maxHits)], maxHits,
                                     c.distance, c.layerMask, c.hitTriggers);
        }
        return out;
    }

    static constexpr int kRays = 1000;
    // Declared before the other members, so it exists when the constructor body places colliders
    // and is destroyed after them.
    Engine engine;
    std::vector<Collider*> colliders;
    NativeArray<RaycastCommand> commands;
};

TEST_F(BatchWorld, ThousandRaysMatchThousandSingleRays) {
    NativeArray<RaycastHit> results(kRays);
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 16);
    // Results may be read only after this; until then workers can still be writing to the array.
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    int hits = 0;
    for (int i = 0; i < kRays; ++i) {
        const RaycastCommand& c = commands[i];
        // Created anew for each ray so that a miss is compared against an empty hit.
        RaycastHit single;
        Physics::Raycast(c.from, c.direction, single, c.distance, c.layerMask, c.hitTriggers);
        ExpectSame(results[i], single, i);
        hits += single.collider != nullptr;
    }
    EXPECT_GT(hits, 250);  // the world is dense enough for the comparison to mean something
    results.Dispose();
}

TEST_F(BatchWorld, SeveralHitsPerRayMatchNonAllocCasts) {
    NativeArray<RaycastHit> results(kRays * 3);
    RaycastCommand::ScheduleBatch(commands, results, 32, 3).Complete();
    const std::vector<RaycastHit> singles = Singles(3);
    int second = 0;
    // Here i counts result slots, not rays: a failure labelled 7 is the second hit of ray 2, since
    // 7 = 2 * 3 + 1.
    for (int i = 0; i < kRays * 3; ++i) {
        ExpectSame(results[i], singles[static_cast<size_t>(i)], i);
        // Counts rays with a second hit. Without enough of them the test would pass while
        // comparing little more than first hits.
        second += i % 3 == 1 && singles[static_cast<size_t>(i)].collider != nullptr;
    }
    EXPECT_GT(second, 100);
    results.Dispose();
}

TEST_F(BatchWorld, BatchRunsAfterTheJobThatWritesItsCommands) {
    NativeArray<RaycastCommand> built(kRays);
    const RaycastCommand* source = commands.Data();
    RaycastCommand* target = built.Data();
    // The job captures raw pointers, so both arrays must stay undisposed until it has finished.
    JobHandle prepare = JobSystem::Shared().ScheduleParallelFor(
        kRays, 64, [source, target](int i) { target[i] = source[i]; });
    NativeArray<RaycastHit> results(kRays);
    // Passing prepare as the dependency keeps the casts from reading built while it is still being
    // filled.
    RaycastCommand::ScheduleBatch(built, results, 16, 1, prepare).Complete();
    EXPECT_TRUE(prepare.IsCompleted());
    const std::vector<RaycastHit> singles = Singles(1);
    for (int i = 0; i < kRays; ++i) {
        ExpectSame(results[i], singles[static_cast<size_t>(i)], i);
    }
    built.Dispose();
    results.Dispose();
}

TEST_F(BatchWorld, WorldWaitsForABatchBeforeItChanges) {
    // Expected hits are taken before anything moves, as the later world would give different ones.
    const std::vector<RaycastHit> before = Singles(1);
    NativeArray<RaycastHit> results(kRays);
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1);
    // Move everything away while the batch is likely still running: the fixed step that moves
    // the colliders must let it finish first, so it sees the world as it was.
    for (Collider* c : colliders) {
        c->GetTransform().Translate({0, 1000, 0}, Space::World);
    }
    engine.Frame(0.02f);
    // Complete() is not called in this test, so the frame is what has to wait for the batch.
    EXPECT_TRUE(handle.IsCompleted());
    for (int i = 0; i < kRays; ++i) {
        ExpectSame(results[i], before[static_cast<size_t>(i)], i);
    }
    results.Dispose();
}

TEST_F(BatchWorld, TooFewResultsIsReportedAndWritesNothing) {
    LogCapture log;
    NativeArray<RaycastHit> results(kRays);
    // Two hits for each of 1000 rays need 2000 slots, but the array has 1000. The call is refused
    // as a whole and returns a handle that is already complete.
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 16, 2);
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1000 results cannot hold 1000 commands of 2 hits"));
    for (int i = 0; i < kRays; ++i) {
        EXPECT_EQ(results[i].collider, nullptr);
    }
    results.Dispose();
}

// ---- the pool --------------------------------------------------------------------------------

TEST(JobSystem, ParallelForRunsEveryIndexOnce) {
    // 10007 is 7 * 1429 + 4, so the indices do not divide evenly by 7 and a lost or repeated
    // remainder would show up.
    constexpr int kCount = 10007;
    // Counters are atomic so that an index wrongly run by two threads is still counted twice
    // instead of being lost in a race.
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<int>* data = runs.data();
    JobSystem::Shared().ScheduleParallelFor(kCount, 7, [data](int i) { data[i].fetch_add(1); }).Complete();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
    }
}

TEST(JobSystem, DependentJobSeesItsDependencyDone) {
    constexpr int kCount = 50000;
    // Starting at -1 makes an unwritten element differ from its index, including index 0.
    std::vector<int> values(kCount, -1);
    std::atomic<int> wrong{0};
    int* v = values.data();
    std::atomic<int>* w = &wrong;
    JobHandle fill = JobSystem::Shared().ScheduleParallelFor(kCount, 100, [v](int i) { v[i] = i; });
    JobHandle check = JobSystem::Shared().ScheduleParallelFor(
        kCount, 100, [v, w](int i) { w->fetch_add(v[i] != i); }, fill);
    // Only the second job is waited for; the first must be finished as a consequence of the
    // dependency.
    check.Complete();
    EXPECT_TRUE(fill.IsCompleted());
    EXPECT_EQ(wrong.load(), 0);
}

TEST(JobSystem, EmptyHandleIsComplete) {
    JobHandle none;
    // A default handle refers to no job, so waiting on it returns at once. Scheduling zero indices
    // gives a handle in the same state of completion.
    EXPECT_TRUE(none.IsCompleted());
    none.Complete();
    EXPECT_TRUE(JobSystem::Shared().ScheduleParallelFor(0, 1, [](int) {}).IsCompleted());
}

TEST(JobSystem, MoreJobsThanSlotsStillAllRun) {
    LogCapture log;
    // Forty more than kMaxJobs, so scheduling has to cope with a full table without dropping work.
    constexpr int kJobs = JobSystem::kMaxJobs + 40;
    std::atomic<int> ran{0};
    std::atomic<int>* r = &ran;
    std::vector<JobHandle> handles;
    // Each job waits on the one before, so none can finish until the chain's head has.
    JobHandle previous;
    for (int i = 0; i < kJobs; ++i) {
        previous = JobSystem::Shared().ScheduleParallelFor(
            4, 1, [r](int) { r->fetch_add(1); }, previous);
        handles.push_back(previous);
    }
    // Waiting on each handle checks that old ones stay usable after their jobs end, and keeps the
    // local counter alive until the last job is done.
    for (const auto& h : handles) {
        h.Complete();
    }
    EXPECT_EQ(ran.load(), kJobs * 4);
}

TEST(NativeArray, ZeroFilledAndReleasedExplicitly) {
    LogCapture log;
    NativeArray<RaycastHit> a(4);
    EXPECT_TRUE(a.IsCreated());
    EXPECT_EQ(a.Length(), 4);
    // The last element is examined because a fill that stops short would miss it first.
    EXPECT_EQ(a[3].collider, nullptr);
    EXPECT_EQ(a[3].distance, 0.f);
    a.Dispose();
    EXPECT_FALSE(a.IsCreated());
    { NativeArray<int> leaked(3); }
    // The array in the inner block ended its life without Dispose(), which is reported along with
    // its element count.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NativeArray of 3 elements destroyed without Dispose()"));
}

}  // namespace
