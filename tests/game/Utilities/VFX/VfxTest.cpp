/*
 * Follows pooled particle effects from spawn to return. The spawner gets a prefab from a fake
 * asset manager that answers at once, takes an instance from the main pool, places it under itself
 * or a target and plays it; the effect goes back when its delay ends or its target is deactivated.
 * Time moves only when a test runs frames, so delays are counted in frames. The later tests cover
 * releasing the assets, losing the pool and loading ahead of the first spawn.
 */
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include "tests/game/Utilities/Pooling/PoolTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace fendrel;
using engine::AssetReference;
using engine::Vector3;

namespace {

// A quarter is exact in binary, so four frames add up to exactly 1 s and the tests can check the
// frame on which a delay ends.
constexpr float kDt = 0.25f;

class VfxFixture : public ::testing::Test {
protected:
    // The project object is created inactive and switched on last, so the pool and the spawner
    // have their dependencies before they become active. The prefabs are registered by address, so
    // they must stay members of the fixture.
    VfxFixture() {
        assets.prefabs["vfx_hit"] = &hit;
        assets.prefabs["vfx_trail"] = &trail;
        container.Bind<IPool>().FromInstance(pool);
        container.Bind<IAssetManager>().FromInstance(assets);
        pool.Construct(container);
        spawner.Construct(pool, assets);
        project.SetActive(true);
    }

    // Spawns through the task, which completes inline here (the asset manager answers at once).
    template <class Start>
    ParticleVfx* SpawnNow(Start start) {
        // The cast gives null both for a failed spawn and for an effect of another type, so a test
        // that must have an effect asserts on the pointer.
        engine::Task<VfxBase*> task = start();
        EXPECT_TRUE(task.IsCompleted());
        return dynamic_cast<ParticleVfx*>(task.Result());
    }
    ParticleVfx* SpawnHit(Vector3 position = {}) {
        return SpawnNow([&] { return spawner.Spawn(AssetReference("vfx_hit"), position); });
    }
    bool IsBackInPool(VfxBase& effect) const {
        // A returned effect is idle, switched off and two levels below the pool: its parent is a
        // holder object whose own parent is the pool.
        return effect.IsPooledIdle() && !effect.GetGameObject().ActiveSelf() &&
               effect.GetTransform().Parent() != nullptr &&
               effect.GetTransform().Parent()->Parent() == &pool.GetTransform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
        }
    }

    // The asset manager outlives the engine, as the project's does: the spawner releases through it
    // when the engine tears its objects down.
    pool_test::PrefabAssetManager assets;
    engine::Engine engine;
    engine::Container container;
    // The number given to the builder is the effect's delay in seconds: the hit effect returns
    // after four frames, while the trail would need twenty.
    engine::Prefab hit{"VfxHit", pool_test::EffectBuilder(1.0f)};
    engine::Prefab trail{"VfxTrail", pool_test::EffectBuilder(5.0f)};
    engine::GameObject& project = engine::GameObject::Create("Project", nullptr, false);
    MainPool& pool = project.AddComponent<MainPool>();
    VfxSpawner& spawner = project.AddComponent<VfxSpawner>();
    engine::GameObject& target = engine::GameObject::Create("Enemy");
};

TEST_F(VfxFixture, SpawnedEffectPlaysUnderTheSpawnerAndReturnsAfterItsDelay) {
    ParticleVfx* effect = SpawnHit({4, 0, 2});
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_TRUE(effect->GetParticleSystem()->IsPlaying());
    EXPECT_EQ(effect->GetTransform().Parent(), &spawner.GetTransform());
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(4, 0, 2));
    Frames(3);  // 0.75 s
    EXPECT_FALSE(effect->IsPooledIdle());
    Frames(1);  // 1 s of game time
    EXPECT_TRUE(IsBackInPool(*effect));
    EXPECT_FALSE(effect->GetParticleSystem()->IsPlaying());
}

TEST_F(VfxFixture, TheDelayIsFrozenWhileTheTimeScaleIsZero) {
    ParticleVfx* effect = SpawnHit();
    engine::Time::SetTimeScale(0.0f);
    // 20 frames are 5 s unscaled, five times the delay, so an effect that ignored the time scale
    // would be back by now.
    Frames(20);
    EXPECT_FALSE(effect->IsPooledIdle());
    engine::Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_TRUE(IsBackInPool(*effect));
}

// A zero vector has no direction to look along, so the spawner has to choose one; this pins the
// choice to straight up. The tolerance allows for rounding in the rotation.
TEST_F(VfxFixture, AZeroDirectionFacesUp) {
    ParticleVfx* effect =
        SpawnNow([&] { return spawner.Spawn(AssetReference("vfx_hit"), {}, Vector3::Zero()); });
    const Vector3 forward = effect->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

// The plain spawn does not reset the scale, so a reused instance keeps the last one it was given.
// The check that both pointers are equal matters: with a fresh instance the scale would say
// nothing about reuse.
TEST_F(VfxFixture, AScaleSetByOneSpawnSurvivesReuseByThePlainSpawn) {
    ParticleVfx* first =
        SpawnNow([&] { return spawner.Spawn(AssetReference("vfx_hit"), {}, Vector3::Forward(), 2.0f); });
    EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(2, 2, 2));
    first->ForcedReturnToPool();
    ParticleVfx* again = SpawnHit();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetTransform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(VfxFixture, AnEffectOnADeactivatedTargetReturnsBeforeItsDelay) {
    target.GetTransform().SetPosition({10, 0, 0});
    ParticleVfx* effect = SpawnNow([&] {
        return spawner.SpawnOnTarget(AssetReference("vfx_trail"), target.GetTransform(), {0, 1, 0});
    });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), &target.GetTransform());
    EXPECT_EQ(effect->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(effect->IsFollowingTarget());
    Frames(1);
    EXPECT_FALSE(effect->IsPooledIdle());

    target.SetActive(false);  // for example, the target itself went back to a pool
    // Only 0.5 s of the trail's 5 s have passed by the end of this frame, so the return can only
    // come from the target being switched off.
    Frames(1);
    EXPECT_TRUE(IsBackInPool(*effect));
    EXPECT_FALSE(effect->IsFollowingTarget());
    // The effect must leave the target's hierarchy, or it would share whatever happens to the
    // target next.
    EXPECT_EQ(target.GetTransform().ChildCount(), 0u);
}

TEST_F(VfxFixture, AnEffectWhoseDelayEndsWhileFollowingReturnsNormally) {
    ParticleVfx* effect =
        SpawnNow([&] { return spawner.SpawnOnTarget(AssetReference("vfx_hit"), target.GetTransform(), {}); });
    Frames(4);
    EXPECT_TRUE(IsBackInPool(*effect));
    EXPECT_FALSE(effect->IsFollowingTarget());
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_EQ(target.GetTransform().ChildCount(), 0u);
}

TEST_F(VfxFixture, AnEffectOnAnAlreadyInactiveTargetComesStraightBack) {
    target.SetActive(false);
    ParticleVfx* effect =
        SpawnNow([&] { return spawner.SpawnOnTarget(AssetReference("vfx_hit"), target.GetTransform(), {}); });
    // No frame is run first: the effect is already back when the spawn task completes.
    EXPECT_TRUE(IsBackInPool(*effect));
}

TEST_F(VfxFixture, UnloadReleasesTheEffectPoolsAndEveryReferenceOnce) {
    ParticleVfx* idle = SpawnHit();
    SpawnNow([&] { return spawner.Spawn(AssetReference("vfx_trail"), {}); });
    SpawnHit();
    // Returned only after the third spawn, which would otherwise have reused this instance. The
    // unload therefore meets one idle hit effect and one still playing.
    idle->ForcedReturnToPool();
    // A Ref can be tested after its object is destroyed, which a raw pointer cannot.
    engine::Ref<ParticleVfx> idleRef(idle);
    spawner.UnloadAssets();
    engine.Frame(kDt);
    EXPECT_FALSE(idleRef);
    // Three spawns used two references, and the repeated one is released only once.
    EXPECT_EQ(assets.unloaded, (std::vector<std::string>{"vfx_hit", "vfx_trail"}));
    spawner.UnloadAssets();
    EXPECT_EQ(assets.unloaded.size(), 2u);
}

TEST_F(VfxFixture, WithThePoolGoneAnEffectOnlyDeactivatesAtItsEnd) {
    ParticleVfx* effect = SpawnHit();
    // Moved out from under the spawner, so the last check can show that the effect stays where it
    // was put when there is no pool to take it back.
    effect->GetTransform().SetParent(&target.GetTransform(), true);  // lent somewhere else
    engine::Destroy(&pool);
    Frames(4);
    ASSERT_TRUE(effect->IsAlive());
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), &target.GetTransform());
}

}  // namespace

namespace {

TEST_F(VfxFixture, AnEffectLoadedAheadIsHeldOnceUntilItsUnload) {
    engine::Task<> load = spawner.Load(AssetReference("vfx_hit"));
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(assets.loads, 1);
    // The spawn finds the reference already on the spawner's list, so the list still has one entry
    // and a single unload is enough.
    ASSERT_NE(SpawnHit(), nullptr);  // served as loaded, not remembered twice
    ASSERT_EQ(spawner.LoadedAssetReferences().size(), 1u);

    spawner.Unload(AssetReference("vfx_hit"));
    EXPECT_EQ(assets.unloaded, (std::vector<std::string>{"vfx_hit"}));
    EXPECT_TRUE(spawner.LoadedAssetReferences().empty());
    // Neither a second unload nor the spawner's own release gives it back again.
    spawner.Unload(AssetReference("vfx_hit"));
    spawner.UnloadAssets();
    EXPECT_EQ(assets.unloaded.size(), 1u);
}

TEST_F(VfxFixture, AnEffectThatCannotBeLoadedAheadIsReportedAndStillReleased) {
    engine::LogCapture log;
    // No prefab is registered under this name. The failure shows up as one logged error and not as
    // a faulted task, and the reference still goes on the list to be released.
    engine::Task<> load = spawner.Load(AssetReference("vfx_missing"));
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    spawner.UnloadAssets();
    EXPECT_EQ(assets.unloaded, (std::vector<std::string>{"vfx_missing"}));
}

}  // namespace
