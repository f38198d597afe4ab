/*
 * Checks health bars lent by a spawner from the real pool: each request gives a bar that follows
 * one health, and the spawner listens for that health's end. The fixture builds the template,
 * pool, camera and canvas, and wires the spawner before a test runs. Damage and healing then
 * travel from the health to the bar's fill, while handler counts and the pool's idle count show
 * who still listens and what came back. Returning a bar is a separate step that the spawner does
 * not take.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/HealthSystem/HealthBase.h"
#include "game/Scripts/UI/ElementSpawner/HealthBar.h"
#include "game/Scripts/UI/ElementSpawner/UIHealthBarSpawner.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

// Adds nothing, so the tests work with the hit points and events of HealthBase itself.
class TestHealth final : public fendrel::HealthBase {};

class HealthBars : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed last, because `prefab` below refers into its
    // template. The root carries both the image and the bar, and is left inactive so that copies
    // stay off until they are lent.
    engine::Prefab barTemplate{"tmpl_health_bar",
                               [](engine::BuildContext& ctx, engine::GameObject& root) {
                                   auto& fill = ctx.Add<engine::ui::Image>(root);
                                   // The bar shows health through the fill amount, which has a
                                   // visible effect only on a filled image.
                                   fill.SetType(engine::ui::Image::Type::Filled);
                                   ctx.Add<fendrel::HealthBar>(root).SetFillImage(&fill);
                                   ctx.SetActive(root, false);
                               },
                               engine::RootTransform<engine::ui::RectTransform>{}};
    engine::Engine engine;
    engine::Container container;
    engine::GameObject& project = engine::GameObject::Create("Project");
    fendrel::MainPool& pool = project.AddComponent<fendrel::MainPool>();
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    fendrel::HealthBar& prefab = *barTemplate.Template().GetComponent<fendrel::HealthBar>();
    engine::GameObject& spawnerObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Bars");
    fendrel::UIHealthBarSpawner& spawner = spawnerObject.AddComponent<fendrel::UIHealthBarSpawner>();

    void SetUp() override {
        pool.Construct(container);
        spawnerObject.GetTransform().SetParent(&canvas.GetTransform(), false);
        // An offset parent separates world from local zero: a bar left at its parent's position
        // would stand at (40, 30, 0) and fail the check for the origin.
        spawnerObject.GetTransform().SetPosition({40, 30, 0});
        spawner.Construct(pool);
        spawner.SetParts(&prefab, &static_cast<engine::ui::RectTransform&>(canvas.GetTransform()));
        engine.Frame(0.02f);
    }

    TestHealth& MakeHealth(float hp) {
        auto& health = engine::GameObject::Create("Unit").AddComponent<TestHealth>();
        health.SetInitialHp(hp);
        return health;
    }

    // The bar lent last: the newest child under the spawner.
    fendrel::HealthBar& LastBar() {
        // Needs at least one child under the spawner, since the index is the child count minus
        // one.
        engine::Transform& under = spawner.GetTransform();
        return *under.GetChild(under.ChildCount() - 1).GetGameObject().GetComponent<fendrel::HealthBar>();
    }

    static void Damage(fendrel::IHealth& health, float value) {
        fendrel::HealthEvent hit{{}, value};
        health.TakeDamage(hit);
    }
};

TEST_F(HealthBars, ARequestLendsAnActiveBarAtTheOriginThatFollowsTheHealth) {
    TestHealth& health = MakeHealth(200);
    spawner.Request(health);

    fendrel::HealthBar& bar = LastBar();
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    EXPECT_EQ(bar.OriginalPrefab(), &prefab);
    EXPECT_EQ(bar.GetTransform().Position(), engine::Vector3::Zero());  // not placed over the unit
    EXPECT_EQ(bar.Camera(), &camera);
    ASSERT_NE(bar.FillImage(), nullptr);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 1.0f);

    // 200 - 50 leaves 150, a fill of 0.75. Healing 20 gives 170, a fill of 0.85. Both show without
    // a frame, so the bar is updated within the health's own call.
    Damage(health, 50);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 0.75f);
    fendrel::HealthEvent heal{{}, 20};
    health.TakeHeal(heal);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 0.85f);
}

TEST_F(HealthBars, TheCameraIsTakenOnceAndKept) {
    TestHealth& health = MakeHealth(100);
    spawner.Request(health);
    engine::GameObject& other = engine::GameObject::Create("Other camera");
    other.SetTag(engine::Camera::kMainCameraTag);
    engine::Camera& tagged = other.AddComponent<engine::Camera>();
    engine.Frame(0.02f);
    // Makes sure the main camera really has changed; otherwise the last check would pass without
    // proving that the spawner keeps its first one.
    ASSERT_EQ(engine::Camera::Main(), &tagged);

    spawner.Request(health);
    EXPECT_EQ(LastBar().Camera(), &camera);
}

TEST_F(HealthBars, TheEndOfAHealthOnlyStopsTheSpawnerListening) {
    TestHealth& health = MakeHealth(100);
    spawner.Request(health);
    spawner.Request(health);  // listened to twice, each dropped by one end
    fendrel::HealthBar& bar = LastBar();
    // Two requests give exactly two handlers, so the bars themselves do not subscribe to this
    // event.
    EXPECT_EQ(health.OnHpEnded().HandlerCount(), 2u);

    // Removes one of the two subscriptions, not every one for this health.
    spawner.Dispose(health);
    EXPECT_EQ(health.OnHpEnded().HandlerCount(), 1u);
    spawner.Dispose(MakeHealth(100));  // never requested: nothing happens
    EXPECT_EQ(health.OnHpEnded().HandlerCount(), 1u);

    // The blow uses up all 100 points, so the remaining handler runs and removes itself while the
    // event is being raised.
    Damage(health, 100);
    EXPECT_EQ(health.OnHpEnded().HandlerCount(), 0u);
    // The spawner never takes a bar back: it stays lent and active.
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.IdleCount(prefab), 0u);
}

TEST_F(HealthBars, AReturnedBarIsFullAgainAndListensOnlyToItsNextHealth) {
    TestHealth& first = MakeHealth(100);
    spawner.Request(first);
    fendrel::HealthBar& bar = LastBar();
    // Brings the fill down to 0.6, so that the full bar after the return is a real reset.
    Damage(first, 40);
    bar.ReturnToPool();
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 1.0f);
    EXPECT_EQ(pool.IdleCount(prefab), 1u);

    TestHealth& second = MakeHealth(100);
    spawner.Request(second);
    ASSERT_EQ(&LastBar(), &bar);  // the same instance, lent again
    // The first health is still alive and can raise events. The bar must have let go of it, or the
    // fill would drop here.
    Damage(first, 10);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 1.0f);
    Damage(second, 30);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 0.7f);
}

TEST_F(HealthBars, AHealthDestroyedWhileListenedToIsForgotten) {
    TestHealth& gone = MakeHealth(100);
    spawner.Request(gone);
    fendrel::HealthBar& bar = LastBar();
    engine::Destroy(gone.GetGameObject());
    // The frame lets the destruction take effect before a new health is made.
    engine.Frame(0.02f);

    // A new health may live where the old one did: it must not be taken for it.
    TestHealth& next = MakeHealth(100);
    // Initialized directly, without going back to the pool first, so the bar must drop a health
    // that no longer exists. The last two arguments may be null when only the fill matters.
    bar.Initialize(pool, next, nullptr, nullptr);
    Damage(next, 25);
    EXPECT_FLOAT_EQ(bar.FillImage()->FillAmount(), 0.75f);
    spawner.Request(next);
    // A leftover entry matched by address would upset this count. One request gives one handler,
    // and one Dispose takes it away.
    EXPECT_EQ(next.OnHpEnded().HandlerCount(), 1u);
    spawner.Dispose(next);
    EXPECT_EQ(next.OnHpEnded().HandlerCount(), 0u);
}

TEST_F(HealthBars, WithoutATemplateNothingIsLentOrListenedTo) {
    spawner.SetParts(nullptr, nullptr);
    TestHealth& health = MakeHealth(100);
    // Without a template the request has to stop before it subscribes, or the health would keep a
    // handler for a bar that was never lent.
    spawner.Request(health);
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(health.OnHpEnded().HandlerCount(), 0u);
}

}  // namespace
}  // namespace fendreltest
