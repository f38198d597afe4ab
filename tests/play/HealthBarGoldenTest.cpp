// The shipped health-bar template lent by the spawner from the real pool, three bars following
// healths at 100%, 55% and 10%. The game never places bars over their units, so the test lays them
// out one under the other to see them.
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/HealthSystem/HealthBase.h"
#include "game/Scripts/UI/ElementSpawner/HealthBar.h"
#include "game/Scripts/UI/ElementSpawner/UIHealthBarSpawner.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "tests/support/ShippedContent.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;

// It adds nothing to HealthBase. It gives the test a component of its own to put on a bare object,
// so a bar can follow a health without a whole unit behind it.
class UnitHealth final : public fendrel::HealthBase {};

// Null means either that the prefab did not load or that its template carries no HealthBar. The
// assets must already be open on the shipped content when this is called.
fendrel::HealthBar* ShippedTemplate(engine::Assets& assets) {
    auto* prefab = assets.Load<engine::Prefab>("tmpl_health_bar");
    return prefab != nullptr ? prefab->Template().GetComponent<fendrel::HealthBar>() : nullptr;
}

// Reads the template's settings without drawing, so it needs no GL and still runs where the golden
// test skips.
TEST(HealthBarTemplate, IsAFullHorizontalFill) {
    engine::Engine engine;
    content::RegisterAll();
    engine::Assets& assets = engine.Service<engine::Assets>();
    assets.Open(fendreltest::kShippedContent.string());
    fendrel::HealthBar* bar = ShippedTemplate(assets);
    ASSERT_NE(bar, nullptr);
    const engine::ui::Image* fill = bar->FillImage();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetType(), engine::ui::Image::Type::Filled);
    EXPECT_EQ(fill->GetFillMethod(), engine::ui::Image::FillMethod::Horizontal);
    EXPECT_EQ(fill->FillOrigin(), 0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

// The pool is constructed with this container, and the frames run after the scene function has
// returned. Held in the returned state, the container outlives them; as a local of the lambda it
// would be gone by then.
struct BarsScene {
    engine::Container container;
};

TEST(HealthBarGolden, BarsFollowTheirHealths) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        360, 640, 2,
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            assets.Open(fendreltest::kShippedContent.string());
            auto state = std::make_shared<BarsScene>();
            auto& pool = engine::GameObject::Create("Pool").AddComponent<fendrel::MainPool>();
            pool.Construct(state->container);

            engine::BuildContext ctx;
            engine::GameObject& root = ctx.Create("Bars");
            engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
            ui::AddImage(ctx, ui::Stretch(ctx, "Background", canvas.GetTransform()), ui::Hex("#0F172A"));
            engine::ui::RectTransform& holder = ui::Stretch(ctx, "Spawner", canvas.GetTransform());
            auto& spawner = ctx.Add<fendrel::UIHealthBarSpawner>(holder.GetGameObject());
            ctx.ResolveLinks();
            ctx.ActivateAll();
            spawner.Construct(pool);
            spawner.SetParts(ShippedTemplate(assets),
                             &static_cast<engine::ui::RectTransform&>(canvas.GetTransform()));

            const float damage[3] = {0, 45, 90};
            for (int i = 0; i < 3; ++i) {
                auto& health = engine::GameObject::Create("Unit").AddComponent<UnitHealth>();
                health.SetInitialHp(100);
                spawner.Request(health);
                // The bar is picked up as the last child of the spawner's object, so this must
                // come straight after the request that adds it.
                engine::Transform& bar = holder.GetChild(holder.ChildCount() - 1);
                // The bars land at y = 240, 0 and -240, top to bottom in the order of the damage
                // table.
                bar.SetLocalPosition({0, 240.0f - 240.0f * static_cast<float>(i), 0});
                bar.SetLocalScale({2.5f, 2.5f, 1});
                // The hit comes after the request, so the bar has to follow a change of health and
                // not just read it once: 100 - 45 leaves 55, 100 - 90 leaves 10.
                fendrel::HealthEvent hit{{}, damage[i]};
                health.TakeDamage(hit);
            }
            return std::shared_ptr<void>(state);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "health_bars"));
}

}  // namespace
