// Pick-ups and their spawn points: which template a spawn point uses and when, what one collection
// does (and what it ignores), loads that fail or outlive their spawner, and the free-place test.
#include "game/Scripts/Game/PickUpSystem/PickUpContainer.h"
#include "game/Scripts/Game/PickUpSystem/PickUpSpawner.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ItemPickUp.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ResourcePickUp.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "tests/game/Game/InteractableSystem/CollectibleTestSupport.h"
#include "tests/game/Support/ScriptedRandom.h"

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Serves templates by key; a load may be held until the test releases it, or fail.
class PickUpAssets final : public fendrel::IAssetManager {
public:
    // The templates belong to the fixture; a key that is in neither this map nor the failing set
    // makes at() throw.
    std::map<std::string, engine::Prefab*> prefabs;
    std::set<std::string> failing;
    // Keys in the order the loads were asked for. A load is noted before it waits or fails, so
    // failed ones count too.
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    // Read when a load starts, so set it before spawning.
    bool hold = false;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& reference,
                                                      engine::CancellationToken) override {
        // The key is copied first because the reference may no longer exist once the coroutine has
        // been suspended. Without hold it runs to its end with no wait, which is what lets
        // SpawnNow expect a finished task.
        const std::string key = reference.RuntimeKey();
        loaded.push_back(key);
        if (hold) {
            engine::Task<> wait = _release.GetTask();
            co_await wait;
        }
        // Checked after the wait, so a held load can be made to fail while it is pending.
        if (failing.count(key) > 0) {
            throw std::runtime_error("no template " + key);
        }
        co_return prefabs.at(key);
    }
    void UnloadAssetByReference(const engine::AssetReference& reference) override {
        unloaded.push_back(reference.RuntimeKey());
    }
    void Release() { _release.TrySetResult(); }

private:
    engine::TaskCompletionSource<> _release;
};

// Long frames keep the timed tests short; times are checked 0.1 s either side of the moment
// expected.
constexpr float kStep = 0.1f;

class PickUps : public ::testing::Test {
protected:
    PickUps() {
        // The three share one template, since the tests of the choice look only at which key was
        // asked for.
        for (const char* key : {"a", "b", "c"}) {
            assets.prefabs[key] = &objective;
        }
        assets.prefabs["coin"] = &coin;
        pool.Construct(container);
        spawner = &scene.AddComponent<fendrel::PickUpSpawner>();
        // The services passed as null are ones these tests do without; the rest are recorders
        // whose contents the tests read.
        spawner->Construct(pool, &inventory, assets, &vfx, nullptr, &rig, nullptr, &haptics);
        // The Player component is what sets this object apart from the drone, whose collider has
        // none and must not collect.
        playerObject.AddComponent<fendrel::Player>();
        playerCollider = &playerObject.AddComponent<engine::SphereCollider>();
        otherCollider = &engine::GameObject::Create("Drone").AddComponent<engine::SphereCollider>();
    }
    // Puts the default generator back, so no later test draws from one that belonged to this test.
    ~PickUps() override { engine::SetDefaultRandom(nullptr); }

    // Makes a spawn point at (1, 2, 30) that has not been initialized, so a test can still set its
    // choice, timing and respawn. The order of the keys is the order a sequence follows.
    fendrel::PickUpContainer& Container(std::vector<std::string> keys) {
        auto& holder = engine::GameObject::Create("SpawnPoint");
        holder.GetTransform().SetPosition({1, 2, 30});
        auto& spawnPoint = holder.AddComponent<fendrel::PickUpContainer>();
        std::vector<engine::AssetReference> references;
        for (const std::string& key : keys) {
            references.emplace_back(key);
        }
        spawnPoint.SetRandomPickUpReferences(std::move(references));
        return spawnPoint;
    }

    // Only for loads that are not held: a task still pending fails the expectation and gives null,
    // which is why callers assert on the result before using it.
    fendrel::PickUp* SpawnNow(const char* key) {
        engine::Task<fendrel::PickUp*> spawn = spawner->Spawn(engine::AssetReference(key), {0, 0, 10});
        EXPECT_TRUE(spawn.IsCompleted());
        return spawn.IsCompleted() ? spawn.Result() : nullptr;
    }

    // Adding 0.5 rounds to the nearest whole number of frames, so 6.9 s is 69 frames even if the
    // float division comes out slightly below that.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            engine.Frame(kStep);
        }
    }

    // The recorders, assets and templates are declared before the engine and so are destroyed
    // after it, which keeps them alive for components that still refer to them while the engine
    // shuts down.
    fendreltest::TwoSlotInventory inventory;
    fendreltest::RecordingVfx vfx;
    fendreltest::RecordingHaptics haptics;
    fendreltest::RigCamera rig;
    PickUpAssets assets;
    // The template's root is inactive, so a coin seen active in a test was switched on by the
    // spawn.
    engine::Prefab coin{"coin", [this](engine::BuildContext& ctx, engine::GameObject& root) {
                            auto& pickUp = ctx.Add<fendrel::ResourcePickUp>(root);
                            pickUp.SetInventoryItem(&inventory.coin);
                            pickUp.SetVfxReference(engine::AssetReference("vfx_pickup_coin"));
                            ctx.SetActive(root, false);
                        }};
    engine::Prefab objective{"objective", [](engine::BuildContext& ctx, engine::GameObject& root) {
                                 ctx.Add<fendrel::ItemPickUp>(root).SetIsObjective(true);
                                 ctx.SetActive(root, false);
                             }};
    engine::Engine engine;
    engine::Container container;
    fendrel::MainPool& pool = engine::GameObject::Create("Project").AddComponent<fendrel::MainPool>();
    engine::GameObject& scene = engine::GameObject::Create("PickUpSpawner");
    engine::GameObject& playerObject = engine::GameObject::Create("Player");
    fendrel::PickUpSpawner* spawner = nullptr;
    engine::SphereCollider* playerCollider = nullptr;
    engine::SphereCollider* otherCollider = nullptr;
};

// Each case uses a new spawn point and counts loads by key. Three outcomes are covered: a random
// pick, a sequence, and the first key every time when both flags are off.
TEST_F(PickUps, ASpawnPointChoosesAtRandomInSequenceOrAlwaysTheFirst) {
    engine::Random seeded(7);
    engine::SetDefaultRandom(&seeded);
    struct Case {
        bool random, sequenced;
        int spawns;
    };
    // The seed is fixed, so the random case gives the same counts on every run.
    for (const Case c : {Case{true, false, 300}, Case{false, true, 5}, Case{false, false, 3}}) {
        assets.loaded.clear();
        fendrel::PickUpContainer& spawnPoint = Container({"a", "b", "c"});
        spawnPoint.SetChoice(c.random, c.sequenced);
        spawnPoint.SetInitializeTime(0.0f);
        spawnPoint.Initialize(spawner, 0.0f);
        // Initialize already asked for the first spawn, so the loop starts at 1 and adds the rest.
        for (int i = 1; i < c.spawns; ++i) {
            spawnPoint.StartSpawn(0.0f, 0.0f);
        }
        Run(0.3f);
        ASSERT_EQ(assets.loaded.size(), static_cast<size_t>(c.spawns));
        if (c.random) {
            std::map<std::string, int> counts;
            for (const std::string& key : assets.loaded) {
                ++counts[key];
            }
            for (const char* key : {"a", "b", "c"}) {
                // 300 spawns over 3 keys give 100 each; the margin of 25 is about three standard
                // deviations.
                EXPECT_NEAR(counts[key], 100, 25) << key;  // each about a third
            }
        } else if (c.sequenced) {
            // The sequence steps before it picks, so it starts at the second key and reaches the
            // first only after wrapping round.
            EXPECT_EQ(assets.loaded, (std::vector<std::string>{"b", "c", "a", "b", "c"}));
        } else {
            EXPECT_EQ(assets.loaded, (std::vector<std::string>{"a", "a", "a"}));
        }
    }
}

TEST_F(PickUps, ASpawnPointWithoutReferencesSpawnsNothing) {
    fendrel::PickUpContainer& spawnPoint = Container({});
    // The random choice is the risky one here: with an empty list there is no index to draw.
    spawnPoint.SetChoice(true, false);
    spawnPoint.SetInitializeTime(0.0f);
    spawnPoint.Initialize(spawner, 0.0f);
    Run(1.0f);
    EXPECT_TRUE(assets.loaded.empty());
    EXPECT_EQ(spawnPoint.CurrentPickUp(), nullptr);
}

TEST_F(PickUps, TheFirstComesAfterFivePlusTheDelayAndTheNextThreeAfterEachCollection) {
    fendrel::PickUpContainer& spawnPoint = Container({"coin"});
    spawnPoint.SetRespawn(true, 3.0f);
    spawnPoint.Initialize(spawner, 2.0f);
    // 5 s plus the delay of 2 makes 7 s, so nothing is there at 6.9 and the pick-up is at 7.1.
    Run(6.9f);
    EXPECT_EQ(spawnPoint.CurrentPickUp(), nullptr);
    Run(0.2f);
    fendrel::PickUp* first = spawnPoint.CurrentPickUp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 30));

    // The contact is reported by hand, so the moment of collection is exact and the 3 s start
    // here: still empty after 2.9, filled by 3.1.
    first->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(spawnPoint.CurrentPickUp(), nullptr);
    Run(2.9f);
    EXPECT_EQ(spawnPoint.CurrentPickUp(), nullptr);
    Run(0.2f);
    EXPECT_NE(spawnPoint.CurrentPickUp(), nullptr);
}

TEST_F(PickUps, AnInactiveSpawnPointNeverSpawns) {
    fendrel::PickUpContainer& spawnPoint = Container({"coin"});
    spawnPoint.GetGameObject().SetActive(false);
    spawnPoint.Initialize(spawner, 0.0f);
    // Being switched on afterwards does not help, because Initialize scheduled nothing while the
    // point was inactive. The 10 s that follow are well past the usual 5 s wait.
    spawnPoint.GetGameObject().SetActive(true);
    Run(10.0f);
    EXPECT_TRUE(assets.loaded.empty());
}

TEST_F(PickUps, ACollectionAddsOneUnitTellsTheCurrentListenersOnceAndGoesBackToThePool) {
    fendrel::PickUp* pickUp = SpawnNow("coin");
    ASSERT_NE(pickUp, nullptr);
    EXPECT_TRUE(pickUp->GetGameObject().ActiveSelf());
    EXPECT_EQ(pickUp->GetTransform().Parent(), &scene.GetTransform());
    int earlier = 0;
    // This subscription stays in scope to the end of the test, so if it hears nothing of the
    // second collection, the pick-up itself must have dropped its listeners.
    engine::Subscription first = pickUp->OnCollected.Subscribe([&](fendrel::PickUp&) { ++earlier; });

    pickUp->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(inventory.slots[0].CurrentAmount(), 1);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(haptics.taps, std::vector<fendrel::HapticTypes>{fendrel::HapticTypes::LightImpact});
    ASSERT_EQ(vfx.spawned.size(), 1u);
    EXPECT_EQ(vfx.spawned[0].first, "vfx_pickup_coin");
    EXPECT_EQ(vfx.spawned[0].second, Vector3(0, 0, 10));
    EXPECT_FALSE(pickUp->GetGameObject().ActiveSelf());
    // The pool counts idle instances per template component, hence the lookup on the template and
    // not on the instance.
    EXPECT_EQ(pool.IdleCount(*coin.Template().GetComponent<fendrel::PickUp>()), 1u);

    // The pool lends the same instance again: only its new listener hears the next collection.
    fendrel::PickUp* again = SpawnNow("coin");
    // Asserted because the rest proves something about reuse only if it is the same object.
    ASSERT_EQ(again, pickUp);
    int later = 0;
    engine::Subscription second = again->OnCollected.Subscribe([&](fendrel::PickUp&) { ++later; });
    again->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(inventory.slots[0].CurrentAmount(), 2);
}

TEST_F(PickUps, OnlyThePlayersFirstEntryCollects) {
    fendrel::PickUp* pickUp = SpawnNow("coin");
    ASSERT_NE(pickUp, nullptr);
    int collections = 0;
    engine::Subscription listen = pickUp->OnCollected.Subscribe([&](fendrel::PickUp&) { ++collections; });
    // A collider without a Player neither collects the pick-up nor uses it up: the player can
    // still take it below.
    pickUp->OnTriggerEnter(*otherCollider);
    EXPECT_EQ(collections, 0);
    EXPECT_TRUE(pickUp->GetGameObject().ActiveSelf());

    pickUp->OnTriggerEnter(*playerCollider);
    // By now the coin is already back in the pool, and a second unit, tap or event would be a
    // double reward.
    pickUp->OnTriggerEnter(*playerCollider);  // the same frame's second contact
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(inventory.slots[0].CurrentAmount(), 1);
    EXPECT_EQ(haptics.taps.size(), 1u);
}

// Nobody calls OnTriggerEnter here: the contact has to come from the physics step, and the pick-up
// is switched off and returned to the pool while that step is under way.
TEST_F(PickUps, TheAircraftFlyingThroughCollectsInsideThePhysicsStep) {
    fendrel::PickUp* pickUp = SpawnNow("coin");
    ASSERT_NE(pickUp, nullptr);
    auto& trigger = pickUp->GetGameObject().AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(1.5f);
    pickUp->GetGameObject().SetLayer(13);
    playerObject.SetLayer(9);
    playerCollider->SetIsTrigger(true);
    auto& body = playerObject.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    playerObject.GetTransform().SetPosition({0, 0, 0});
    // One frame with the two 10 units apart, far beyond the trigger's radius of 1.5, shows that
    // nothing is collected from a distance.
    engine.Frame(0.02f);
    EXPECT_TRUE(pickUp->GetGameObject().ActiveSelf());
    // A kinematic body is moved through MovePosition so that the change takes effect within the
    // simulation, not as a jump of the transform.
    body.MovePosition({0, 0, 10});
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(inventory.slots[0].CurrentAmount(), 1);
    EXPECT_FALSE(pickUp->GetGameObject().ActiveSelf());
}

TEST_F(PickUps, APickUpFacesTheRigsCameraEveryFrame) {
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    // The coin spawns at (0, 0, 10), so the camera lies straight along +x from it and the expected
    // forward is (1, 0, 0).
    camera.GetTransform().SetPosition({10, 0, 10});
    rig.camera = &camera;
    fendrel::PickUp* pickUp = SpawnNow("coin");
    ASSERT_NE(pickUp, nullptr);
    engine.Frame(kStep);
    const Vector3 forward = pickUp->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

// The same failure is met twice: a direct caller gets a faulted task, while a spawn point takes it
// without stopping the frame loop and just stays empty.
TEST_F(PickUps, AFailedLoadLeavesTheSpawnPointWithoutAPickUp) {
    assets.failing.insert("coin");
    engine::Task<fendrel::PickUp*> spawn = spawner->Spawn(engine::AssetReference("coin"), {});
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_TRUE(spawn.IsFaulted());
    spawn.Forget();

    fendrel::PickUpContainer& spawnPoint = Container({"coin"});
    spawnPoint.SetInitializeTime(0.0f);
    spawnPoint.Initialize(spawner, 0.0f);
    Run(1.0f);
    // One load from the direct call and one from the spawn point: a failed load is not tried again
    // within the second.
    EXPECT_EQ(assets.loaded.size(), 2u);
    EXPECT_EQ(spawnPoint.CurrentPickUp(), nullptr);
}

// The spawner goes away while its load is pending. The template is released at once, without
// waiting for the load; when the load then finishes, the task ends with null instead of a fault,
// nothing has been borrowed from the pool, and there is no second release.
TEST_F(PickUps, ASpawnerDestroyedDuringTheLoadLendsNothingAndReleasesTheTemplateOnce) {
    assets.hold = true;
    engine::Task<fendrel::PickUp*> spawn =
        spawner->SpawnAndMove(engine::AssetReference("coin"), {}, {0, 5, 0});
    engine.Frame(kStep);
    EXPECT_FALSE(spawn.IsCompleted());
    engine::Destroy(scene);
    engine.Frame(kStep);
    EXPECT_EQ(assets.unloaded, std::vector<std::string>{"coin"});

    assets.Release();
    engine.Frame(kStep);
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_EQ(spawn.Result(), nullptr);
    EXPECT_EQ(pool.IdleCount(*coin.Template().GetComponent<fendrel::PickUp>()), 0u);
    EXPECT_EQ(assets.unloaded.size(), 1u);
}

TEST_F(PickUps, SpawnAndMoveGlidesToItsPlace) {
    engine::Task<fendrel::PickUp*> spawn =
        spawner->SpawnAndMove(engine::AssetReference("coin"), {}, {0, 5, 0});
    ASSERT_TRUE(spawn.IsCompleted());
    fendrel::PickUp* pickUp = spawn.Result();
    ASSERT_NE(pickUp, nullptr);
    // The glide starts at the origin and must be over within 0.6 s, resting on the target height
    // without overshoot left in it.
    Run(0.6f);
    EXPECT_NEAR(pickUp->GetTransform().Position().y, 5.0f, 1e-4f);
}

// The free-place test sweeps toward +x (the scripted direction) from the origin.
class FreePlace : public PickUps {
protected:
    // Runs after the base fixture is set up and replaces the default generator; the base
    // destructor puts it back.
    FreePlace() {
        engine::SetDefaultRandom(&random);
        // One draw per axis: 1.0 comes out as 1 and 0.5, the middle of the range, as 0.
        random.floats = {1.0f, 0.5f, 0.5f};  // the unit vector (1, 0, 0)
    }
    void Wall(Vector3 at, Vector3 size, int layer) {
        engine::GameObject& go = engine::GameObject::Create("Wall");
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        // Without this, a query made before the next frame could still see the collider where it
        // was created, not at its new position.
        engine::Physics::SyncTransforms();
    }
    fendreltest::ScriptedRandom random;
};

TEST_F(FreePlace, ClearGivesTheFullDistance) {
    // The box stands right across the path, its near face at 190, so only its layer can explain
    // the full 500.
    Wall({200, 0, 0}, {20, 20, 20}, 11);  // a unit's layer is not in the way
    EXPECT_EQ(spawner->SpawnPositionCheck({0, 0, 0}, 500), Vector3(500, 0, 0));
}

TEST_F(FreePlace, AHitGivesAPlaceBackFromTheEnvironment) {
    // On layer 10 the wall blocks; at 400 units high and wide the sweep cannot slip past its
    // edges.
    Wall({200, 0, 0}, {20, 400, 400}, 10);
    const Vector3 place = spawner->SpawnPositionCheck({0, 0, 0}, 500);
    EXPECT_NEAR(place.x, 70.0f, 1e-3f);  // 120 back from the wall's face at 190
    EXPECT_NEAR(place.y, 0.0f, 1e-3f);
    EXPECT_NEAR(place.z, 0.0f, 1e-3f);
}

TEST_F(FreePlace, StartingInsideTheEnvironmentKeepsThePosition) {
    // The box reaches 10 units each way from the origin, so the start (1, 2, 3) is inside it; the
    // answer is that same point, neither moved along the sweep nor pushed back from a face.
    Wall({0, 0, 0}, {20, 20, 20}, 10);
    EXPECT_EQ(spawner->SpawnPositionCheck({1, 2, 3}, 500), Vector3(1, 2, 3));
}

}  // namespace
