/*
 * Checks the pool that lends out instances of prefab templates and takes them back. A template's
 * component serves as the key: GetComponent hands out an idle instance of it or makes a new one,
 * and ReturnComponent puts the instance back among the idle. The first fixture starts with no
 * settings, so pools arise on demand; the second lists a template in its settings and finds
 * instances made in advance. Counters in Pooled show how often instances were injected and warmed.
 */
#include "game/Scripts/Utilities/Pooling/MainPool.h"

#include "tests/game/Support/ContentFolder.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"

#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace fendrel;
using pool_test::Pooled;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The pool object is created inactive, so that the pool has its container before it wakes. The
// container also binds the pool itself as IPool, for instances that ask for it.
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        // The counter is static and shared by all tests in the program, so each one has to start
        // it from zero.
        Pooled::injections = 0;
        container.Bind<IPool>().FromInstance(pool);
        pool.Construct(container);
        poolObject.SetActive(true);
    }

    // Gives the component on the prefab's template, not on an instance. The tests pass it both to
    // borrow and to ask for the idle count.
    Pooled& TemplateOf(const engine::Prefab& prefab) { return *prefab.Template().GetComponent<Pooled>(); }
    Pooled* Get(Pooled& original) {
        return pool.GetComponent(original, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
    }

    engine::Engine engine;
    engine::Container container;
    engine::Prefab bullet{"Bullet", &pool_test::BuildPooled};
    // Same builder and component type as the bullet, but a template of its own, so it gets a
    // separate pool.
    engine::Prefab coin{"Coin", &pool_test::BuildPooled};
    engine::GameObject& poolObject = engine::GameObject::Create("MainPool", nullptr, false);
    MainPool& pool = poolObject.AddComponent<MainPool>();
    engine::GameObject& parent = engine::GameObject::Create("Level");
};

// The instance comes back already placed, parented and injected but inactive, so nothing on it
// runs before the caller has finished setting it up.
TEST_F(PoolFixture, AnUnlistedTemplateGetsItsPoolAndOneInactiveInstanceOnTheSpot) {
    Pooled& original = TemplateOf(bullet);
    const engine::Vector3 position(1, 2, 3);
    const engine::Quaternion rotation = engine::Quaternion::Euler({0, 90, 0});
    Pooled* instance = pool.GetComponent(original, position, rotation, &parent.GetTransform());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &original);
    EXPECT_FALSE(instance->GetGameObject().ActiveSelf());  // the caller activates it
    EXPECT_EQ(instance->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(instance->GetTransform().Position(), position);
    EXPECT_NEAR(engine::Quaternion::Angle(instance->GetTransform().Rotation(), rotation), 0.0f, 1e-3f);
    EXPECT_EQ(instance->OriginalPrefab(), &original);
    EXPECT_EQ(Pooled::injections, 1);
    EXPECT_TRUE(original.GetGameObject().ActiveSelf());  // the template is left as it was
}

// What may be lent out at once, in game objects: each instance made counts with its children,
// reused ones are not counted again.
TEST_F(PoolFixture, ThePooledObjectCountFollowsTheInstancesMadeWithTheirChildren) {
    // Three objects in a chain: the muzzle is a child of the barrel, so counting only the direct
    // children of the root would give 2 instead of 3.
    engine::Prefab gun{"Gun", [](engine::BuildContext& ctx, engine::GameObject& root) {
                           ctx.Add<Pooled>(root);
                           engine::GameObject& barrel = ctx.Create("Barrel", &root.GetTransform());
                           ctx.Create("Muzzle", &barrel.GetTransform());
                       }};
    EXPECT_EQ(pool.PooledObjectCount(), 0u);
    Pooled* first = Get(TemplateOf(gun));
    Get(TemplateOf(gun));
    Get(TemplateOf(coin));
    EXPECT_EQ(pool.PooledObjectCount(), 3u + 3u + 1u);
    pool.ReturnComponent(*first);
    Get(TemplateOf(gun));  // the returned one again
    EXPECT_EQ(pool.PooledObjectCount(), 7u);
}

// a goes back first and b second, so b comes out first. Two instances were made in all, and
// lending them again must not inject them again.
TEST_F(PoolFixture, ReuseIsLastInFirstOutWithoutAnotherInjection) {
    Pooled& original = TemplateOf(bullet);
    Pooled* a = Get(original);
    Pooled* b = Get(original);
    a->GetGameObject().SetActive(true);
    pool.ReturnComponent(*a);
    pool.ReturnComponent(*b);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    // Two steps up: the instance's parent is its pool's container, whose parent is the pool
    // object.
    EXPECT_EQ(a->GetTransform().Parent()->Parent(), &poolObject.GetTransform());  // under its container
    EXPECT_EQ(pool.IdleCount(original), 2u);
    EXPECT_EQ(Get(original), b);
    EXPECT_EQ(Get(original), a);
    EXPECT_EQ(Pooled::injections, 2);
}

// If the second return were stored, the idle list would hold the instance twice and two borrowers
// would share it. The count stays 1, and the second Get has to make a new instance.
TEST_F(PoolFixture, ASecondReturnOfTheSameInstanceIsIgnored) {
    Pooled& original = TemplateOf(bullet);
    Pooled* a = Get(original);
    pool.ReturnComponent(*a);
    pool.ReturnComponent(*a);
    EXPECT_EQ(pool.IdleCount(original), 1u);
    EXPECT_EQ(Get(original), a);
    Pooled* next = Get(original);
    EXPECT_NE(next, a);  // not lent twice
}

// An idle instance can be destroyed from outside while the pool still lists it. Get must notice
// that and make another, which gives the second injection.
TEST_F(PoolFixture, ADestroyedIdleInstanceIsReplacedOnTheWayOut) {
    Pooled& original = TemplateOf(bullet);
    Pooled* a = Get(original);
    pool.ReturnComponent(*a);
    engine::Ref<Pooled> stale(a);
    engine::Destroy(a->GetGameObject());
    engine.Frame(kDt);
    ASSERT_FALSE(stale);
    Pooled* fresh = Get(original);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(Pooled::injections, 2);
}

// A lent instance can outlive its pool. Its return must be filed under the same template in a new
// pool, so that the next Get hands it out again.
TEST_F(PoolFixture, ReturningAnInstanceWithoutAPoolMakesThatPool) {
    Pooled& original = TemplateOf(bullet);
    Pooled* lent = Get(original);
    pool.ReleaseComponents<Pooled>();  // the pool goes while the instance is lent
    EXPECT_EQ(pool.IdleCount(original), 0u);
    pool.ReturnComponent(*lent);
    EXPECT_EQ(pool.IdleCount(original), 1u);
    EXPECT_EQ(Get(original), lent);
}

// The references turn false once their objects are destroyed, which happens in the frame after the
// release. The lent bullet has to survive, since its borrower still uses it.
TEST_F(PoolFixture, ReleaseDestroysTheIdleInstancesOfEveryMatchingPool) {
    Pooled& bullets = TemplateOf(bullet);
    Pooled& coins = TemplateOf(coin);
    Pooled* idleBullet = Get(bullets);
    Pooled* idleCoin = Get(coins);
    Pooled* lent = Get(bullets);
    pool.ReturnComponent(*idleBullet);
    pool.ReturnComponent(*idleCoin);
    engine::Ref<Pooled> bulletRef(idleBullet);
    engine::Ref<Pooled> coinRef(idleCoin);
    engine::Ref<Pooled> lentRef(lent);

    pool.ReleaseComponents<Pooled>();
    engine.Frame(kDt);
    EXPECT_FALSE(bulletRef);
    EXPECT_FALSE(coinRef);  // both pools of the type go, not only the first found
    EXPECT_TRUE(lentRef);   // lent instances are not touched
    // The containers of the two pools go too, so nothing is left under the pool object.
    EXPECT_EQ(poolObject.GetTransform().ChildCount(), 0u);
}

TEST_F(PoolFixture, ReleaseLeavesPoolsOfOtherTypes) {
    Pooled* idle = Get(TemplateOf(bullet));
    pool.ReturnComponent(*idle);
    pool.ReleaseComponents<ParticleVfx>();
    EXPECT_EQ(pool.IdleCount(TemplateOf(bullet)), 1u);
}

// Room is reserved for the whole pool at once, so the parent's child list need not grow again and
// again while the rest is lent: 1 lent plus 19 idle makes 20.
TEST_F(PoolFixture, AParentThatMustGrowMakesRoomForTheRestOfThePool) {
    Pooled& original = TemplateOf(coin);
    std::vector<Pooled*> made;
    // All 20 are borrowed before any goes back; returning each at once would lend the same
    // instance over and over.
    for (int i = 0; i < 20; ++i) {
        made.push_back(Get(original));
    }
    for (Pooled* instance : made) {
        pool.ReturnComponent(*instance);
    }
    engine::Transform& spawner = engine::GameObject::Create("Spawner").GetTransform();
    pool.GetComponent(original, {}, engine::Quaternion::Identity(), &spawner);
    EXPECT_GE(spawner.ChildCapacity(), 20u);  // the first coin lent made room for the other 19
    for (int i = 1; i < 20; ++i) {
        pool.GetComponent(original, {}, engine::Quaternion::Identity(), &spawner);
    }
    EXPECT_EQ(spawner.ChildCount(), 20u);
    EXPECT_EQ(pool.IdleCount(original), 0u);
}

// Sets up a pool whose settings ask for three instances of one template. The order matters: the
// builder is registered and the content opened before the prefab is loaded, and the settings are
// in place before the object is activated, because the pool makes its stock at that moment.
class PrewarmFixture : public ::testing::Test {
protected:
    PrewarmFixture() {
        Pooled::injections = 0;
        Pooled::warmUps = 0;
        engine::PrefabRegistry::Register("pool_test_pooled", &pool_test::BuildPooled);
        content.AddPrefab("tmpl_pooled", "pool_test_pooled");
        content.AddSettings("pooling", R"({"$type": "PoolingSettings", "_poolsSettings": [
            {"_originalPrefab": "tmpl_pooled", "_initialAmount": 3}]})");
        engine::Assets& assets = content.Open();
        container.Bind<IPool>().FromInstance(pool);
        pool.Construct(container, &assets);
        pool.SetPoolingSettings(content.Load<PoolingSettings>("pooling"));
        poolObject.SetActive(true);  // created: the listed templates are made now
        original = content.Load<engine::Prefab>("tmpl_pooled")->Template().GetComponent<Pooled>();
    }

    engine::Engine engine;
    content_test::ContentFolder content;
    engine::Container container;
    engine::GameObject& poolObject = engine::GameObject::Create("MainPool", nullptr, false);
    MainPool& pool = poolObject.AddComponent<MainPool>();
    Pooled* original = nullptr;
};

// The first three loans come from the stock and inject nothing. The fourth finds it empty and
// makes an instance on the spot, so the initial amount is not an upper limit.
TEST_F(PrewarmFixture, ListedTemplatesAreMadeAheadOfTime) {
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(pool.IdleCount(*original), 3u);
    EXPECT_EQ(Pooled::injections, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr), nullptr);
    }
    EXPECT_EQ(Pooled::injections, 3);
    pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr);
    EXPECT_EQ(Pooled::injections, 4);
}

// Warming belongs to making an instance, not to lending it: injection comes first, then the
// warm-up while the instance is still inactive. Three instances lent twice therefore still give
// three warm-ups.
TEST_F(PrewarmFixture, EachInstanceIsWarmedOnceWhenMadeAndLentAsItWasMade) {
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(Pooled::warmUps, 3);  // at the pool's creation, before anything is lent
    std::vector<Pooled*> lent;
    for (int i = 0; i < 3; ++i) {
        lent.push_back(pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr));
        ASSERT_NE(lent.back(), nullptr);
        EXPECT_EQ(lent.back()->timesWarmed, 1);
        EXPECT_TRUE(lent.back()->injectedBeforeWarmUp);
        EXPECT_FALSE(lent.back()->activeWhenWarmed);  // warmed while it waited inactive
    }
    for (Pooled* instance : lent) {
        instance->GetGameObject().SetActive(true);
        pool.ReturnComponent(*instance);
    }
    // Returned and lent again: the same instances, not warmed a second time.
    for (int i = 0; i < 3; ++i) {
        Pooled* again = pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr);
        // Any order will do here; what counts is that the instance is one of the three lent
        // before.
        EXPECT_NE(std::find(lent.begin(), lent.end(), again), lent.end());
        EXPECT_EQ(again->timesWarmed, 1);
    }
    EXPECT_EQ(Pooled::warmUps, 3);
    EXPECT_EQ(Pooled::injections, 3);
}

// Only idle instances count towards the amount. Two of the three are out, so Replenish makes two
// more to get from 1 back to 3, and five then exist in all.
TEST_F(PrewarmFixture, ReplenishTopsUpToTheInitialAmount) {
    pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr);
    pool.GetComponent(*original, {}, engine::Quaternion::Identity(), nullptr);
    EXPECT_EQ(pool.IdleCount(*original), 1u);
    pool.Replenish();
    EXPECT_EQ(pool.IdleCount(*original), 3u);
}

}  // namespace
