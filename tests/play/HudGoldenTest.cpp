// The HUD hosted in a test scene (no level binds it yet), drawn by the GL renderer and compared with
// a committed image: every display bound to fixture pools and skills, the damage overlay at its
// first peak over a notched phone's safe area.
#include "tests/play/GoldenSupport.h"
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/HudPrefabs.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/device/Screen.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/EnergySystem/AircraftEnergy.h"
#include "game/Scripts/Game/HealthSystem/AircraftHealth.h"
#include "game/Scripts/Game/SkillSystem/ISkillSpawner.h"
#include "game/Scripts/Game/SkillSystem/SkillController.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillSpawner.h"
#include "game/Scripts/UI/HUDSystem/DeathRow.h"
#include "game/Scripts/UI/HUDSystem/HUDPoolDisplays.h"
#include "game/Scripts/UI/HUDSystem/HUDSkillDisplay.h"
#include "game/Scripts/UI/HUDSystem/ScreenVisualEffect.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;

// Checks the HUD in two ways: one test binds its displays to fixture objects and compares the
// drawing with an image, the other starts the whole game and measures where the HUD's canvas and
// overlay sit. In the first, Place hangs each display under the safe area, and the setup lambda
// fills the pools and then binds the displays to them. NoSkills stands behind the skill controller
// there and yields null for any skill asked of it. Both tests set the size and safe area on the
// static engine::Screen before they build anything, and put them back at their end for the tests
// that follow.
class NoSkills final : public fendrel::ISkillSpawner {
public:
    engine::Task<fendrel::Skill*> GetSkill(engine::AssetReference, engine::Transform*) override {
        co_return nullptr;
    }
};

// Holds what the skill controller and the carousel are given by reference or pointer, so one
// shared owner can keep it alive for longer than the setup lambda runs.
struct HudHost {
    explicit HudHost(engine::Assets& assets) {
        // These are the same three ids the test equips below; an id equipped there needs its
        // settings entered here first.
        for (const char* id : {"skill_tailwind", "skill_needle", "skill_spyglass"}) {
            skills.settings[id] = assets.Load<fendrel::SkillSettings>(id);
        }
    }
    uitest::ScriptedSkills skills;
    NoSkills spawner;
};

// Nests the prefab under the parent and pins it to one point of it. Both anchors are equal, so the
// size does not stretch with the parent and the position is an offset from that point, with y
// upwards: anchor {0, 1} with {260, -70} is 260 right of and 70 below the top left corner. The key
// must name a prefab in the opened content, as the loaded pointer is dereferenced at once.
engine::GameObject& Place(engine::BuildContext& ctx, engine::Assets& assets, const char* key,
                          engine::ui::RectTransform& parent, engine::Vector2 anchor,
                          engine::Vector2 position) {
    engine::GameObject& go = ctx.Nest(*assets.Load<engine::Prefab>(key), &parent);
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return go;
}

TEST(HudGolden, EveryDisplayBoundWithTheOverlayAtItsFirstPeak) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 1200, 15,
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            // The content must be open before HudHost is made, since its constructor already loads
            // the skill settings.
            assets.Open(fendreltest::kShippedContent.string());
            // A 1080 x 2400 phone with a notch of 120 px and a bottom bar of 60 px, at half size.
            engine::Screen::SetSize(540, 1200);
            // The rectangle is x, y, width, height from the bottom left: 30 px stay free below,
            // and 1200 - 30 - 1110 = 60 px above, which is half of the 60 and 120 px of the
            // full-size phone.
            engine::Screen::SetSafeArea({0, 30, 540, 1110});
            auto host = std::make_shared<HudHost>(assets);

            engine::BuildContext ctx;
            engine::GameObject& backdrop = ctx.Create("Backdrop");
            engine::ui::Canvas& under = ui::ScreenCanvas(ctx, backdrop.GetTransform(), 0);
            // A single plain colour on a canvas of order 0 gives the HUD a known ground, so its
            // translucent parts compare the same on each run.
            ui::AddImage(ctx, ui::Stretch(ctx, "Sea", under.GetTransform()), ui::Hex("#2D9CDB"));
            fendrel::HUDInitializer& hud = content::AddHud(ctx);
            // AddHud returns the initializer, whose parent is the canvas; the displays go into
            // that canvas's SafeArea child, so their anchors count from the notch-free rectangle
            // and not from the screen edges.
            auto& canvas = *hud.GetTransform().Parent();
            auto& safe = static_cast<engine::ui::RectTransform&>(*canvas.Find("SafeArea"));

            engine::GameObject& pools = ctx.Create("Pools");
            auto& health = ctx.Add<fendrel::AircraftHealth>(pools);
            auto& energy = ctx.Add<fendrel::AircraftEnergy>(pools);
            auto& controller = ctx.Add<fendrel::SkillController>(pools);

            engine::GameObject& healthBar = Place(ctx, assets, "tmpl_hud_health", safe, {0, 1}, {260, -70});
            engine::GameObject& energyBar = Place(ctx, assets, "tmpl_hud_energy", safe, {0, 1}, {260, -170});
            engine::GameObject& defence = Place(ctx, assets, "tmpl_hud_defence", safe, {1, 1}, {-210, -70});
            engine::GameObject& ammo = Place(ctx, assets, "tmpl_hud_ammo", safe, {1, 1}, {-110, -220});
            engine::GameObject& speed = Place(ctx, assets, "tmpl_hud_speed", safe, {0.5f, 1}, {0, -300});
            engine::GameObject& carousel = Place(ctx, assets, "tmpl_hud_skills", safe, {0.5f, 0}, {0, 200});
            engine::GameObject& kill = Place(ctx, assets, "tmpl_hud_kill_row", safe, {0.5f, 0.5f}, {0, 120});
            engine::GameObject& self = Place(ctx, assets, "tmpl_hud_kill_row", safe, {0.5f, 0.5f}, {0, 20});
            // Links are resolved and objects activated once, after the last Place, because every
            // display is built into this same context. The Initialize calls below then work on
            // linked, active components.
            ctx.ResolveLinks();
            ctx.ActivateAll();

            fendrel::HealthEvent hit{{}, 30};
            // The pools are changed before the bars are bound, so each bar starts from a pool that
            // is no longer in its first state.
            health.TakeDamage(hit);
            energy.UpdateCurrentEnergy(40);
            healthBar.GetComponent<fendrel::HUDHealthDisplay>()->Initialize(health);
            energyBar.GetComponent<fendrel::HUDEnergyDisplay>()->Initialize(energy);
            defence.GetComponent<fendrel::HealthDefenceDisplay>()->Initialize(health, ui::Hex("#3A7BFF"));
            ammo.GetComponent<fendrel::HUDAmmoDisplay>()->UpdateAmmo(12, 0.5f);
            speed.GetComponent<fendrel::HUDSpeedDisplay>()->UpdateSpeed(10);
            // The controller gets its skills and spawner before anything is equipped, and the
            // carousel is bound only after slots 0 to 2 are taken.
            controller.Initialize(nullptr, host->skills, host->spawner);
            controller.EquipSkill(0, {"skill_tailwind", 2});
            controller.EquipSkill(1, {"skill_needle", 5});
            controller.EquipSkill(2, {"skill_spyglass", 7});
            carousel.GetComponent<fendrel::HUDSkillDisplay>()->Initialize(&controller, &energy, &host->skills,
                                                                          nullptr);
            const engine::ui::Sprite* pipit = assets.Load<fendrel::AircraftSettings>("plane_pipit")->Icon();
            const engine::ui::Sprite* crane = assets.Load<fendrel::AircraftSettings>("plane_crane")->Icon();
            kill.GetComponent<fendrel::DeathRow>()->Display("Maverick", "Ghost", pipit, crane, 1, 2);
            // The same row prefab with one name and one icon on both sides, beside the row above
            // with two different pilots.
            self.GetComponent<fendrel::DeathRow>()->Display("Iceman", "Iceman", pipit, pipit, 0, 0);
            // Started last, so the overlay's progress in the picture depends on the frames drawn
            // after the setup.
            hud.PlayDamageEffect();
            // The controller was given references into host, so ownership goes to the caller as an
            // untyped pointer; were host to die with the lambda, the frames would run on dangling
            // references.
            return std::static_pointer_cast<void>(host);
        },
        image);
    // Restored before the check for a skip, so that a machine without GL leaves the same screen
    // behind.
    engine::Screen::ResetSafeArea();
    engine::Screen::SetSize(1080, 1920);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "hud_bound"));
}

}  // namespace

namespace {

// The shipped "Game" scene on a notched 1080 x 2400 phone: the HUD canvas sits between the screens
// and the pop-ups, its panel keeps to the safe area, and the hidden overlay reaches the screen edges.
TEST(HudScene, TheGameSceneCarriesTheHudWithItsOverlayHiddenToTheEdges) {
    engine::Screen::SetSize(1080, 2400);
    // Leaves 60 px at the bottom and 2400 - 60 - 2220 = 120 px at the top, the two insets the
    // overlay is measured against below.
    engine::Screen::SetSafeArea({0, 60, 1080, 2220});
    {
        // The folder is declared before the run and so outlives it; the inner block ends both
        // before the screen is put back.
        playtest::TempFolder save("hud");
        playtest::GameRun run(save.Path());
        ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
        fendrel::HUDInitializer* hud = nullptr;
        fendrel::SkillSpawner* spawner = nullptr;
        for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
            // The first one found is kept while the loop goes on through the other roots, since
            // the two components may sit under different ones.
            hud = hud != nullptr ? hud : root->GetComponentInChildren<fendrel::HUDInitializer>(true);
            spawner =
                spawner != nullptr ? spawner : root->GetComponentInChildren<fendrel::SkillSpawner>(true);
        }
        ASSERT_NE(hud, nullptr);
        EXPECT_NE(spawner, nullptr);
        const auto* canvas = hud->GetComponentInParent<engine::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        EXPECT_GT(canvas->SortingOrder(), content::kScreenSortingOrder);
        EXPECT_LT(canvas->SortingOrder(), content::kPopUpSortingOrderFloor);
        const engine::Transform* safe = canvas->GetTransform().Find("SafeArea");
        ASSERT_NE(safe, nullptr);
        const auto* effect =
            safe->Find("DamageOverlay")->GetGameObject().GetComponent<fendrel::ScreenVisualEffect>();
        ASSERT_NE(effect, nullptr);
        const engine::ui::RectTransform* overlay = effect->RectTransform();
        const float scale = canvas->ScaleFactor();
        // The overlay lies inside the safe area, so to reach the screen edges it must stick out by
        // the insets: 60 px below, hence negative, and 120 px above. Offsets are in canvas units,
        // so pixels are divided by the scale; at a scale of 2 they would be -30 and 60.
        EXPECT_FLOAT_EQ(overlay->OffsetMin().y, -60 / scale);
        EXPECT_FLOAT_EQ(overlay->OffsetMax().y, 120 / scale);
        // Hidden means that the Image component is disabled; the size checked above holds all the
        // same.
        EXPECT_FALSE(overlay->GetGameObject().GetComponent<engine::ui::Image>()->Enabled());
    }
    engine::Screen::ResetSafeArea();
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
