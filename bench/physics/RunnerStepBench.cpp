// The steady fixed step of a runner level, against a bare Bullet collision world doing the same
// collision work in the same run: 160 static solid boxes and 40 static trigger spheres along a
// track, 20 kinematic movers crossing the lanes and a player running up and down the track, 21
// moving bodies in all. The bare world moves the 21 bodies, updates their boxes and finds the
// overlapping pairs (broadphase and narrowphase); our step does that through the game objects and
// delivers the trigger events as well. The argument is the number of static solid boxes: a level
// ten times as long must cost the step next to nothing more.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr int kTriggers = 40;
constexpr int kMovers = 20;
constexpr float kDt = 0.02f;

Vector3 StaticPosition(int i) {
    return {static_cast<float>(i % 4) * 4.f - 6.f, 0, static_cast<float>(i / 4) * 2.5f};
}
Vector3 TriggerPosition(int i) {
    return {static_cast<float>(i % 2) * 8.f - 4.f, 0, static_cast<float>(i) * 2.5f + 1.25f};
}
// Movers cross the lanes at fixed points of the first 100 m; the player runs along the track.
Vector3 MoverPosition(int i, float t) {
    return {6.f * std::sin(t * 1.3f + static_cast<float>(i) * 0.7f), 0, static_cast<float>(i) * 5.f + 2.f};
}
Vector3 PlayerPosition(float t) {
    return {-4.f, 0, 50.f + 50.f * std::sin(t * 0.4f)};
}

class Mover final : public engine::Component {
public:
    explicit Mover(int index) : _index(index) {}

protected:
    void FixedUpdate() override {
        _t += engine::Time::FixedDeltaTime();
        if (_body == nullptr) {
            _body = GetComponent<engine::Rigidbody>();
        }
        _body->MovePosition(_index < 0 ? PlayerPosition(_t) : MoverPosition(_index, _t));
    }

private:
    int _index;
    float _t = 0;
    engine::Rigidbody* _body = nullptr;
};

long long g_events = 0;  // trigger messages heard, all objects together

class EventCounter final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++g_events; }
    void OnTriggerExit(engine::Collider&) override { ++g_events; }
};

void BuildLevel(int statics) {
    for (int i = 0; i < statics; ++i) {
        engine::GameObject& go = engine::GameObject::Create("block");
        go.GetTransform().SetPosition(StaticPosition(i));
        go.AddComponent<engine::BoxCollider>();
    }
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject& go = engine::GameObject::Create("pickup");
        go.GetTransform().SetPosition(TriggerPosition(i));
        go.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        go.AddComponent<EventCounter>();
    }
    for (int i = -1; i < kMovers; ++i) {
        engine::GameObject& go = engine::GameObject::Create(i < 0 ? "player" : "mover");
        go.GetTransform().SetPosition(i < 0 ? PlayerPosition(0) : MoverPosition(i, 0));
        go.AddComponent<engine::Rigidbody>();
        go.AddComponent<engine::SphereCollider>().SetIsTrigger(i >= 0 && i % 2 == 0);
        go.AddComponent<Mover>(i);
        go.AddComponent<EventCounter>();
    }
}

void BM_RunnerFixedStep(benchmark::State& state) {
    engine::Engine engine;
    engine::Time::SetFixedDeltaTime(kDt);
    BuildLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 800; ++i) {
        engine.Frame(kDt);  // the player runs the whole track once: lists reach their steady size
    }
    const long long heapBefore = testsupport::AllocationCount();
    const long long eventsBefore = g_events;
    int64_t steps = 0;
    for (auto _ : state) {
        engine.Frame(kDt);
        ++steps;
    }
    const double heap =
        static_cast<double>(testsupport::AllocationCount() - heapBefore) / static_cast<double>(steps);
    state.counters["heap_allocs_per_step"] = heap;
    state.counters["events_per_step"] =
        static_cast<double>(g_events - eventsBefore) / static_cast<double>(steps);
    if (heap > 0) {
        state.SkipWithError("a steady fixed step allocated");
    }
}

// The same level in a bare Bullet collision world set up the usual way: static objects flagged
// static and filtered from each other, so they stay out of the pair search.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> moving;  // the player first, then the movers
    float t = 0;

    btCollisionObject& Add(btCollisionShape& shape, Vector3 at, bool isStatic, bool isTrigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin({at.x, at.y, at.z});
        object->setWorldTransform(pose);
        int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (isTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::KinematicFilter;
        const int mask = isStatic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                  : btBroadphaseProxy::AllFilter;
        world.addCollisionObject(object.get(), group, mask);
        objects.push_back(std::move(object));
        return *objects.back();
    }

    explicit BareWorld(int statics) {
        for (int i = 0; i < statics; ++i) {
            Add(box, StaticPosition(i), true, false);
        }
        for (int i = 0; i < kTriggers; ++i) {
            Add(sphere, TriggerPosition(i), true, true);
        }
        for (int i = -1; i < kMovers; ++i) {
            moving.push_back(
                &Add(sphere, i < 0 ? PlayerPosition(0) : MoverPosition(i, 0), false, i >= 0 && i % 2 == 0));
        }
    }

    int Step() {
        t += kDt;
        for (int i = -1; i < kMovers; ++i) {
            const Vector3 p = i < 0 ? PlayerPosition(t) : MoverPosition(i, t);
            btCollisionObject& object = *moving[static_cast<size_t>(i + 1)];
            object.getWorldTransform().setOrigin({p.x, p.y, p.z});
            world.updateSingleAabb(&object);
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                             &dispatcher);
        int touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0 ? 1 : 0;
        }
        return touching;
    }
};

// Both worlds in turn, step by step, so the ratio holds however the machine's speed drifts.
void BM_RunnerStepVsBareBullet(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Time::SetFixedDeltaTime(kDt);
    BuildLevel(statics);
    BareWorld bare(statics);
    for (int i = 0; i < 800; ++i) {
        engine.Frame(kDt);
        bare.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Frame(kDt);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(bare.Step());
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
    }
    state.counters["ours_us"] = oursSeconds * 1e6 / static_cast<double>(steps);
    state.counters["bullet_us"] = bareSeconds * 1e6 / static_cast<double>(steps);
    state.counters["ratio"] = oursSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_RunnerFixedStep)->Arg(160)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerStepVsBareBullet)->Arg(160)->Arg(1600)->Unit(benchmark::kMicrosecond);
