// 10,000 sphere sweeps against 200 colliders through Physics::SphereCastNonAlloc, and the same
// sweeps on a bare Bullet collision world holding the same shapes, measured in the same run.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// A small repeatable generator: the same seed gives the same sequence in each run. The unsigned
// arithmetic wraps at 32 bits, which the recurrence relies on.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly. Divided by
        // 2^24 it lies from 0 up to, but not including, 1.
        return static_cast<float>(state >> 8) / 16777216.f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Neutral description from which both worlds build their shapes, so that they hold the same
// geometry.
struct ShapeDesc {
    bool box;
    Vector3 position;
    Vector3 size;  // box size, or the sphere's diameter in x
    int layer;
};

// The direction has unit length, so a distance along it is in world units.
struct Sweep {
    Vector3 from, dir;
};

constexpr int kColliders = 200;
constexpr int kSweeps = 10000;
constexpr float kRadius = 0.5f;
constexpr float kLength = 10.f;

// 100 boxes and 100 spheres of 0.5 to 2 on layers 9..15, in an area of width x 20 x width.
std::vector<ShapeDesc> Shapes(float width) {
    Lcg r{11};
    std::vector<ShapeDesc> out;
    for (int i = 0; i < kColliders; ++i) {
        const Vector3 p(r.Range(-width / 2, width / 2), r.Range(-10, 10), r.Range(-width / 2, width / 2));
        const float s = r.Range(0.5f, 2.f);
        // Even indices are boxes, and the layers repeat every seven shapes: shape 8 is a box on
        // layer 10, shape 13 a sphere on layer 15. A sphere draws all three sizes as well but uses
        // only x.
        out.push_back({i % 2 == 0, p, {s, r.Range(0.5f, 2.f), r.Range(0.5f, 2.f)}, 9 + i % 7});
    }
    return out;
}

std::vector<Sweep> Sweeps(float width) {
    Lcg r{23};
    std::vector<Sweep> out;
    for (int i = 0; i < kSweeps; ++i) {
        // The small vertical range keeps most sweeps close to level, along the wide sides of the
        // area.
        Vector3 d(r.Range(-1, 1), r.Range(-0.2f, 0.2f), r.Range(-1, 1));
        out.push_back({{r.Range(-width / 2, width / 2), r.Range(-10, 10), r.Range(-width / 2, width / 2)},
                       d.Normalized()});
    }
    return out;
}

// Our engine: one world with the shapes as components.
struct EngineWorld {
    // The engine member is already constructed when this body runs, although it is declared
    // further down, so the objects have an engine to be created in.
    explicit EngineWorld(const std::vector<ShapeDesc>& shapes) {
        for (const ShapeDesc& s : shapes) {
            engine::GameObject& go = engine::GameObject::Create("shape");
            go.SetLayer(s.layer);
            go.GetTransform().SetPosition(s.position);
            if (s.box) {
                go.AddComponent<engine::BoxCollider>().SetSize(s.size);
            } else {
                go.AddComponent<engine::SphereCollider>().SetRadius(s.size.x / 2);
            }
        }
        // One frame runs here, before any sweep, so its cost stays out of the timed loop.
        engine.Frame(0.02f);
    }
    int Run(const std::vector<Sweep>& sweeps) {
        // One buffer on the stack serves all sweeps; only the number of hits is kept. It has 16
        // slots, while the bare world's list can grow.
        engine::RaycastHit hits[16];
        int total = 0;
        for (const Sweep& s : sweeps) {
            total += engine::Physics::SphereCastNonAlloc(s.from, kRadius, s.dir, hits, 16, kLength);
        }
        return total;
    }
    engine::Engine engine;
};

// The same shapes straight in Bullet, every hit collected the usual way.
struct BareWorld {
    explicit BareWorld(const std::vector<ShapeDesc>& shapes)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration), cast(kRadius) {
        for (const ShapeDesc& s : shapes) {
            auto object = std::make_unique<btCollisionObject>();
            if (s.box) {
                // Bullet takes half extents, so a size of 2 becomes 1.
                auto box = std::make_unique<btBoxShape>(btVector3(s.size.x / 2, s.size.y / 2, s.size.z / 2));
                box->setMargin(0.f);  // the engine's boxes are sharp too
                // The collision object keeps a plain pointer and does not own the shape. Moving
                // the unique_ptr into the list leaves the shape at the same address, so the
                // pointer stays valid even when the list grows.
                object->setCollisionShape(box.get());
                boxes.push_back(std::move(box));
            } else {
                spheres.push_back(std::make_unique<btSphereShape>(s.size.x / 2));
                object->setCollisionShape(spheres.back().get());
            }
            // Must come before the object is added, because Bullet computes its broadphase box
            // from the shape and transform it has at that moment.
            object->getWorldTransform().setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
            // Each layer becomes one group bit, for example 512 for layer 9, and the mask of -1
            // accepts every group.
            world.addCollisionObject(object.get(), 1 << s.layer, -1);
            objects.push_back(std::move(object));
        }
        // Keeps the list from allocating in the timed sweeps as long as one sweep finds no more
        // than 64 hits.
        hits.reserve(64);
    }
    // Members are destroyed in reverse order, so the objects go before the world. The world's own
    // destructor still visits the objects it holds, so they have to be taken out first.
    ~BareWorld() {
        for (auto& o : objects) {
            world.removeCollisionObject(o.get());
        }
    }
    struct AllHits : btCollisionWorld::ConvexResultCallback {
        // Not owned, and without a default: it must be set before the sweep starts.
        std::vector<btScalar>* out;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            out->push_back(r.m_hitFraction);
            // Returning the unchanged limit, which starts at 1, keeps the sweep at full length so
            // that farther shapes are reported too. Returning this hit's fraction would cut the
            // search short behind it.
            return m_closestHitFraction;
        }
    };
    int Run(const std::vector<Sweep>& sweeps) {
        int total = 0;
        for (const Sweep& s : sweeps) {
            // Clearing keeps the capacity, so the list's memory is reused from sweep to sweep.
            hits.clear();
            AllHits cb;
            cb.out = &hits;
            cb.m_collisionFilterGroup = -1;
            // Leaves out group bit 2 only. The shapes are on layers 9 to 15, so none of them is
            // filtered away.
            cb.m_collisionFilterMask = ~(1 << 2);
            btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
            from.setOrigin(btVector3(s.from.x, s.from.y, s.from.z));
            // Bullet wants a start and an end pose instead of a direction and a length: from the
            // origin along z, the end is (0, 0, 10).
            const Vector3 end = s.from + s.dir * kLength;
            to.setOrigin(btVector3(end.x, end.y, end.z));
            world.convexSweepTest(&cast, from, to, cb);
            total += static_cast<int>(hits.size());
        }
        return total;
    }
    // The order of these members matters: the dispatcher points to the configuration, and the
    // world to all three above it, so each must be built before its user and outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btSphereShape cast;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btSphereShape>> spheres;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btScalar> hits;
};

// Both worlds in one loop, alternating, so that clock and cache drift hit them alike.
void BM_SphereSweepsOursVsBareBullet(benchmark::State& state) {
    const float width = static_cast<float>(state.range(0));
    const auto shapes = Shapes(width);
    const auto sweeps = Sweeps(width);
    EngineWorld ours(shapes);
    BareWorld bare(shapes);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    // Overwritten each round, not summed. The sweeps and shapes do not change, so the last round
    // stands for one full pass.
    int oursHits = 0, bareHits = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        oursHits = ours.Run(sweeps);
        auto t1 = Clock::now();
        bareHits = bare.Run(sweeps);
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rounds;
    }
    state.counters["ours_ms"] = oursSeconds * 1e3 / static_cast<double>(rounds);
    state.counters["bullet_ms"] = bareSeconds * 1e3 / static_cast<double>(rounds);
    // Above 1 means the engine is slower: 3 ms against 2 ms gives 1.5. The benchmark's own time
    // covers both worlds together, so read these counters to compare them.
    state.counters["ratio"] = oursSeconds / bareSeconds;
    state.counters["hits_per_sweep"] = static_cast<double>(oursHits) / kSweeps;
    // Ours also reports start overlaps, which the bare sweep cannot see.
    state.counters["bullet_hits_per_sweep"] = static_cast<double>(bareHits) / kSweeps;
}

// 8,000 rays of 100 against the dense world: one batch on the worker pool (arg 1) or the same
// casts one after another on this thread (arg 0).
void BM_RayBatch(benchmark::State& state) {
    const auto shapes = Shapes(30);
    const auto sweeps = Sweeps(30);
    EngineWorld ours(shapes);
    constexpr int kRays = 8000;
    engine::NativeArray<engine::RaycastCommand> commands(kRays);
    engine::NativeArray<engine::RaycastHit> results(kRays);
    // Takes the first 8,000 of the 10,000 sweeps, so kRays must not exceed kSweeps. Result i
    // belongs to command i in both modes.
    for (int i = 0; i < kRays; ++i) {
        commands[i].from = sweeps[static_cast<size_t>(i)].from;
        commands[i].direction = sweeps[static_cast<size_t>(i)].dir;
        commands[i].distance = 100.f;
    }
    const bool parallel = state.range(0) != 0;
    for (auto _ : state) {
        if (parallel) {
            // Waiting inside the timed loop makes the figure cover scheduling and all the casts,
            // and the results are finished before they are used or the next round overwrites them.
            engine::RaycastCommand::ScheduleBatch(commands, results, 128).Complete();
        } else {
            for (int i = 0; i < kRays; ++i) {
                engine::Physics::Raycast(commands[i].from, commands[i].direction, results[i], 100.f);
            }
        }
        benchmark::DoNotOptimize(results.Data());
    }
    // Released by hand after the loop, when no batch is still working on the arrays.
    commands.Dispose();
    results.Dispose();
}

}  // namespace

// Wall-clock time is needed because the batch runs on worker threads, whose work the CPU time of
// this thread would leave out.
BENCHMARK(BM_RayBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sparse (100 x 20 x 100) and dense (30 x 20 x 30) worlds.
BENCHMARK(BM_SphereSweepsOursVsBareBullet)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);
