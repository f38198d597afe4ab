/*
 * Drives the HUD widgets with gtest on headless scene objects and checks the texts, fills, scales
 * and active flags they end up with. The Hud fixture wires one skill carousel to the player's
 * controller, skills and energy, and holds the health and energy pools that the displays bind to.
 * Each test builds the rest of its widget by hand, binds it, changes the source or advances
 * frames, then reads the widget back. Several tests bind a second source to prove that the first
 * lost its hold. Frames run at 1/60 s, so the counts passed to Frames() are times.
 */
#include "tests/game/Game/SkillSystem/SkillFlightSupport.h"

#include "engine/platform/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"
#include "game/Scripts/Game/EnergySystem/AircraftEnergy.h"
#include "game/Scripts/Game/HealthSystem/AircraftHealth.h"
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/UI/HUDSystem/DeathRow.h"
#include "game/Scripts/UI/HUDSystem/HUDPoolDisplays.h"
#include "game/Scripts/UI/HUDSystem/HUDResourceDisplay.h"
#include "game/Scripts/UI/HUDSystem/HUDSkillDisplay.h"
#include "game/Scripts/UI/HUDSystem/ScreenVisualEffect.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fendreltest {
namespace {

using fendrel::SkillInfo;

// The downcast holds because CreateWith is told to make the object with a RectTransform as its
// transform. A null parent gives a root object.
engine::ui::RectTransform& Rect(const std::string& name, engine::Transform* parent) {
    return static_cast<engine::ui::RectTransform&>(
        engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent).GetTransform());
}

// The members are initialised in the order they stand, before the constructor's body runs, so the
// body can hand out the addresses of itemPrefab and rate. The raw pointers refer to scene objects
// and own nothing.
class Hud : public SkillFlight {
protected:
    Hud() {
        engine::ui::RectTransform& root = Rect("Carousel", nullptr);
        pool_ = &Rect("Pool", &root);
        // Five holders cover the widest case below; a test picks how many of them the carousel
        // uses through Holders().
        for (int i = 0; i < 5; ++i) {
            holders.push_back(&Rect("Holder", &root));
            holders.back()->SetSizeDelta({180, 180});
        }
        display = &root.GetGameObject().AddComponent<fendrel::HUDSkillDisplay>();
        display->SetSkillItemViewPrefab(&itemPrefab);
        display->SetSkillPoolTransform(pool_);
        // Index 1 is the place of the current skill, so holder 0 shows the one after it and holder
        // 2 the one before.
        display->SetCurrent(holders[1], nullptr);
        // With these numbers the current holder's scale is 1 + 0.1 * sin(2 * pi * phase), and the
        // phase grows by the power times the seconds passed.
        display->SetPulse(1.0f, 0.1f, 1.0f);
        energy.SetChargeRate(&rate);
    }
    // Hands the display the first `count` holders. The count must lie between 0 and 5, since a
    // larger one would run past the end of the vector. The tests call it before Initialize, so
    // that the binding fills the right holders.
    void Holders(int count) {
        std::vector<engine::Ref<engine::ui::RectTransform>> used(holders.begin(), holders.begin() + count);
        display->SetSkillHolders(std::move(used));
    }
    // Lists the skill ids in the order of ActiveViews(), which the expectations read as holder
    // order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (fendrel::SkillItemView* view : display->ActiveViews()) {
            ids.push_back(view->SkillId());
        }
        return ids;
    }

    // The smallest item the carousel can clone: a RectTransform root with a SkillItemView and no
    // graphics.
    engine::Prefab itemPrefab{
        "Item",
        [](engine::BuildContext& ctx, engine::GameObject& root) { ctx.Add<fendrel::SkillItemView>(root); },
        engine::RootTransform<engine::ui::RectTransform>{}};
    std::vector<engine::ui::RectTransform*> holders;
    engine::ui::RectTransform* pool_ = nullptr;
    fendrel::HUDSkillDisplay* display = nullptr;
    fendrel::Stat rate{fendrel::StatId::None, 60, false};
    // Must stay above energy and health, whose initialisers add components to it, and it needs the
    // base class's player to exist already.
    engine::GameObject& pools = engine::GameObject::Create("Pools", &player.GetTransform());
    fendrel::AircraftEnergy& energy = pools.AddComponent<fendrel::AircraftEnergy>();
    fendrel::AircraftHealth& health = pools.AddComponent<fendrel::AircraftHealth>();
};

TEST_F(Hud, HoldersShowTheNextTheCurrentAndThePreviousSkill) {
    struct Case {
        int holders;
        std::vector<SkillInfo> skills;
        std::vector<std::string> shown;
    };
    // Holder i shows the skill at (1 - i), wrapped into the list. With two skills and five holders
    // the indices 1, 0, -1, -2, -3 become 1, 0, 1, 0, 1, hence d, c, d, c, d.
    const std::vector<Case> cases = {
        {3, {{"c", 1}, {"d", 1}, {"e", 1}}, {"d", "c", "e"}},
        {5, {{"c", 1}, {"d", 1}}, {"d", "c", "d", "c", "d"}},  // wraps, never below zero
    };
    for (const Case& c : cases) {
        Holders(c.holders);
        skills->ApplySelectedSkills(c.skills);
        display->Initialize(&controller, &energy, skills, &pool);
        EXPECT_EQ(Shown(), c.shown) << c.holders;
    }
    // Without reuse the two bindings alone would take 3 + 5 = 8 views.
    EXPECT_LE(display->MadeViewCount(), 6u);
}

TEST_F(Hud, ActivationTurnsTheCarouselAndASecondBindingMakesNoMoreViews) {
    Holders(3);
    skills->ApplySelectedSkills({{"c", 1}, {"d", 1}, {"e", 1}});
    display->Initialize(&controller, &energy, skills, &pool);
    controller.ActivateSkill();
    // The current skill has moved from c to d, so e is next and c is previous.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"e", "d", "c"}));
    display->Initialize(&controller, &energy, skills, &pool);
    EXPECT_EQ(display->MadeViewCount(), 6u) << "the first six serve every binding";
    // Six views made less the three on show.
    EXPECT_EQ(display->IdleViewCount(), 3u);
    // Counts the views in the scene itself instead of trusting the display's own lists, so a view
    // that was left parented to a holder would show up here.
    size_t drawn = 0;
    for (int i = 0; i < 3; ++i) {
        std::vector<fendrel::SkillItemView*> inHolder;
        holders[static_cast<size_t>(i)]->GetGameObject().GetComponentsInChildren(inHolder);
        drawn += inHolder.size();
    }
    EXPECT_EQ(drawn, 3u) << "no view of the first binding is left in a holder";
}

TEST_F(Hud, TheCurrentHolderPulsesFasterAsTheEnergyFills) {
    Holders(3);
    skills->ApplySelectedSkills({{"c", 1}});
    energy.UpdateCurrentEnergy(0);
    // With no charge rate the energy stays where the test puts it, so the power is exactly 0, then
    // 0.5, then 1 over each run of frames.
    energy.SetChargeRate(nullptr);
    display->Initialize(&controller, &energy, skills, &pool);
    Frames(10);
    EXPECT_FLOAT_EQ(holders[1]->LocalScale().x, 1.0f) << "no energy, no pulse";
    // Half of 100 gives a power of 0.5. Six frames add 0.5 * 0.1 = 0.05 to the phase, and the
    // scale comes to about 1.031.
    energy.UpdateCurrentEnergy(50);
    Frames(6);  // 0.1 s at half power: phase 0.05
    EXPECT_NEAR(holders[1]->LocalScale().x, 1.0f + 0.1f * std::sin(0.05f * 2 * 3.14159265f), 1e-3f);
    // The phase carries on from 0.05 when the power changes, 0.05 + 1 * 0.1 = 0.15, for a scale of
    // about 1.081. Starting over, or multiplying the whole time by the new power, would make the
    // pulse jump.
    energy.UpdateCurrentEnergy(100);
    Frames(6);  // then 0.1 s at full power: phase 0.15
    EXPECT_NEAR(holders[1]->LocalScale().x, 1.0f + 0.1f * std::sin(0.15f * 2 * 3.14159265f), 1e-3f);
    EXPECT_FLOAT_EQ(display->Power(), 1.0f);
}

TEST_F(Hud, PoolDisplaysShowTheBoundPoolAndMoveWhenBoundAgain) {
    engine::ui::RectTransform& bar = Rect("Bar", nullptr);
    auto& slider = bar.GetGameObject().AddComponent<engine::ui::Slider>();
    auto& label = Rect("Label", &bar).GetGameObject().AddComponent<engine::ui::Text>();
    auto& healthDisplay = bar.GetGameObject().AddComponent<fendrel::HUDHealthDisplay>();
    healthDisplay.SetParts(&slider, &label);
    healthDisplay.Initialize(health);
    fendrel::HealthEvent hit{{}, 0.1f};
    health.TakeDamage(hit);
    EXPECT_EQ(label.GetText(), "99") << "99.9 is cut toward zero";
    auto& other = pools.AddComponent<fendrel::MatchObjectHealth>();
    // Binding writes the new pool's value at once: the label goes from 99 to 100 before the new
    // pool has changed.
    healthDisplay.Initialize(other);
    fendrel::HealthEvent big{{}, 30};
    // A binding still held on the first pool would bring the label down to 69 here.
    health.TakeDamage(big);
    EXPECT_EQ(label.GetText(), "100") << "the old pool no longer reaches it";
    other.TakeDamage(big);
    EXPECT_EQ(label.GetText(), "70");
    EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
    // Unbinding leaves the last text in place. The second pool falls to 40 below while the label
    // keeps 70.
    healthDisplay.Deinitialize();
    other.TakeDamage(big);
    EXPECT_EQ(label.GetText(), "70");
}

TEST_F(Hud, SpeedAmmunitionAndKillFeedShowTheirValues) {
    struct Mph {
        float speed;
        int mph;
    };
    // The first row fixes a factor of about 22.3 per unit of speed. The negative row mirrors it:
    // rounding a fractional result down would give -224 instead of -223.
    for (const Mph m : {Mph{10, 223}, Mph{0.05f, 1}, Mph{-10, -223}, Mph{0, 0}}) {
        EXPECT_EQ(fendrel::HUDSpeedDisplay::ConvertToMph(m.speed), m.mph) << m.speed;
    }
    engine::ui::RectTransform& ammo = Rect("Ammo", nullptr);
    auto& count = Rect("Count", &ammo).GetGameObject().AddComponent<engine::ui::Text>();
    auto& reload = Rect("Reload", &ammo).GetGameObject().AddComponent<engine::ui::Image>();
    auto& ammoDisplay = ammo.GetGameObject().AddComponent<fendrel::HUDAmmoDisplay>();
    // The second part is left null, so the display has to work without it.
    ammoDisplay.SetParts(&count, nullptr, &reload);
    ammoDisplay.UpdateAmmo(12, 0.5f);
    EXPECT_EQ(count.GetText(), "12");
    EXPECT_TRUE(reload.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(reload.FillAmount(), 0.5f);
    // A reload fraction of zero hides the reload image altogether, where 0.5 showed it half
    // filled.
    ammoDisplay.UpdateAmmo(11, 0.0f);
    EXPECT_FALSE(reload.GetGameObject().ActiveSelf());

    engine::ui::RectTransform& row = Rect("Row", nullptr);
    fendrel::DeathRow::Parts parts;
    parts.canvasGroup = &row.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    parts.playerB = &Rect("B", &row);
    parts.killIcon = &Rect("Kill", &row).GetGameObject().AddComponent<engine::ui::Image>();
    parts.deathIcon = &Rect("Death", &row).GetGameObject().AddComponent<engine::ui::Image>();
    auto& deathRow = row.GetGameObject().AddComponent<fendrel::DeathRow>();
    deathRow.SetParts(parts);
    int completed = 0;
    engine::Subscription done = deathRow.OnComplete.Subscribe([&](fendrel::DeathRow&) { ++completed; });
    // The same name on both sides counts as a death without a killer: the death icon shows, and
    // the kill icon and the second player are hidden.
    deathRow.Display("Ace", "Ace", nullptr, nullptr, 0, 0);
    EXPECT_TRUE(parts.deathIcon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.killIcon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.playerB->GetGameObject().ActiveSelf());
    // The row's run must end between frame 132 and frame 138. The 120 frames after that prove that
    // OnComplete is raised once and not again on later frames.
    Frames(132);  // 2.2 s
    EXPECT_EQ(completed, 0);
    Frames(6);  // 2.3 s
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 0.0f);
    Frames(120);
    EXPECT_EQ(completed, 1);
    // A finished row can be shown again, and two different names must undo the icon choice of the
    // first display.
    deathRow.Display("Ace", "Bo", nullptr, nullptr, 0, 0);
    EXPECT_TRUE(parts.killIcon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.deathIcon->GetGameObject().ActiveSelf());
}

TEST_F(Hud, TheOverlayReachesTheScreenEdgesInCanvasUnits) {
    // A notched 1080 x 2400 phone: 120 px cut at the top, 60 px at the bottom.
    struct Case {
        float scale, bottom, top;
    };
    for (const Case c : {Case{1, -60, 120}, Case{2, -30, 60}}) {
        // The safe area spans 60 to 60 + 2220 = 2280, which leaves 2400 - 2280 = 120 px above it.
        // Dividing by the canvas scale turns pixels into canvas units, so a scale of 2 halves both
        // offsets. The bottom one is negative because it reaches below the safe area.
        const fendrel::OverlayOffsets offsets = fendrel::OverlayOffsetsFor(60, 2220, 2400, c.scale);
        EXPECT_FLOAT_EQ(offsets.bottom, c.bottom) << c.scale;
        EXPECT_FLOAT_EQ(offsets.top, c.top) << c.scale;
    }
}

TEST_F(Hud, TheFlashFadesInAndOutTwiceOnGameTimeAndStopsWhenDisabled) {
    engine::ui::RectTransform& overlay = Rect("Overlay", nullptr);
    auto& image = overlay.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetColor(engine::Color(0.886f, 0.231f, 0.231f, 1.0f));
    image.SetEnabled(false);
    // The overlay stays inactive until the effect has its image, so the effect first becomes
    // active fully wired.
    overlay.GetGameObject().SetActive(false);
    auto& effect = overlay.GetGameObject().AddComponent<fendrel::ScreenVisualEffect>();
    effect.SetImage(&image);
    overlay.GetGameObject().SetActive(true);
    effect.PlayImageAnimation();
    EXPECT_TRUE(image.Enabled());
    std::vector<float> alphas;
    // Samples at 0.25, 0.5, 0.75 and 1 s. One flash takes half a second, so the alpha peaks at the
    // first and third samples and is back near zero at the second.
    for (int i = 0; i < 4; ++i) {
        Frames(15);  // 0.25 s: each peak and trough
        alphas.push_back(image.GetColor().a);
    }
    EXPECT_NEAR(alphas[0], 1.0f, 0.05f);
    EXPECT_NEAR(alphas[1], 0.0f, 0.05f);
    EXPECT_NEAR(alphas[2], 1.0f, 0.05f);
    // Now at 1.25 s, well past the end of the second flash.
    Frames(15);
    EXPECT_FALSE(image.Enabled()) << "hidden after two flashes in 1 s";
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    // Ten frames are 1/6 s, short of the first peak, so the effect is cut off in the middle of a
    // fade. Disabling it has to leave the image hidden at zero alpha, not frozen half visible.
    effect.PlayImageAnimation();
    Frames(10);
    effect.SetEnabled(false);
    EXPECT_FALSE(image.Enabled());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(Hud, TheResourceCounterShowsZeroWithoutAnInventoryAndMovesItsBinding) {
    engine::ui::RectTransform& counter = Rect("Counter", nullptr);
    counter.GetGameObject().SetActive(false);
    auto& label = Rect("Label", &counter).GetGameObject().AddComponent<engine::ui::Text>();
    auto& resource = counter.GetGameObject().AddComponent<fendrel::HUDResourceDisplay>();
    resource.SetInventoryItem(Item("item_coin"));
    resource.SetCountLabel(&label);
    counter.GetGameObject().SetActive(true);
    // A marker text, so that the "0" below can only come from Initialize writing it for a null
    // inventory.
    label.SetText("?");
    resource.Initialize(nullptr);
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_EQ(resource.ItemSlot(), nullptr);
    fendrel::UserInventory first("me");
    fendrel::UserInventory second("you");
    first.GetSlot("item_coin").AddAmount(1500);
    // The 1500 coins were added before the binding, so this shows that binding reads the present
    // amount, shortened to thousands.
    resource.Initialize(&first);
    EXPECT_EQ(label.GetText(), "1.5k");
    resource.Initialize(&second);
    // A change in the first inventory must no longer reach the label, which keeps the second one's
    // zero.
    first.GetSlot("item_coin").AddAmount(10);
    EXPECT_EQ(label.GetText(), "0");
    second.GetSlot("item_coin").AddAmount(7);
    EXPECT_EQ(label.GetText(), "7");
}

// The one wired path: a player's controller on the real skill collection and spawner, its skills
// chosen in the pit stop, the carousel bound to it and to an energy charging from a stat, and a skill
// button bound to the skill the activation made.
TEST_F(Hud, ChosenSkillsReachTheCarouselAndTheButtonOfTheSkillMade) {
    Holders(3);
    energy.UpdateCurrentEnergy(0);
    // Bound before the pit stop applies its choice, so the views checked later must have followed
    // the change in the skill collection.
    display->Initialize(&controller, &energy, skills, &pool);

    auto& transient =
        Make<fendrel::TransientInventory>([&](fendrel::TransientInventory& t) { t.Construct(*inventory); });
    engine::GameObject& shopRoot = uitest::UiObject(nullptr, "shop");
    auto& shop = shopRoot.AddComponent<fendrel::PitStopView>();
    fendrel::PitStopView::Parts parts;
    // Four slots for three skills: the one left empty must add no entry to the applied list.
    for (int i = 0; i < 4; ++i) {
        parts.skillSlotViews.emplace_back(&uitest::BareSlot(&shopRoot.GetTransform()));
    }
    parts.gameCoinItem = Item("item_coin");
    parts.skillItemViewPrefab = &uitest::BareItemPrefab();
    shop.SetParts(parts);
    uitest::CountingHaptics haptics;
    shop.Initialize(*skills, *inventory, transient, haptics);
    const std::vector<SkillInfo> slotted = {{"c", 2}, {"d", 5}, {"e", 7}};
    for (size_t i = 0; i < slotted.size(); ++i) {
        auto* item = uitest::BareItemPrefab()
                         .InstantiateWithoutInjection(&shopRoot.GetTransform())
                         .GetComponent<fendrel::SkillItemView>();
        // The item gets its skill and level before it is placed, as the slot's content is what
        // ApplySelectedSkills() passes on.
        item->Initialize(&shopRoot.GetTransform(), *skills->GetSkillSettings(slotted[i].Id),
                         slotted[i].Level);
        parts.skillSlotViews[i]->Place(*item);
    }
    shop.ApplySelectedSkills();
    EXPECT_EQ(skills->CurrentSkills(), slotted);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "c", "e"}));
    // Index 1 is the current holder, so this is c with the level 2 chosen in the shop.
    EXPECT_EQ(display->ActiveViews()[1]->SkillLevel(), 2);

    // From zero, 30 frames at 60 per second give 30 of 100.
    Frames(30);
    const float early = display->Power();
    EXPECT_NEAR(early, 0.30f, 0.02f) << "a charge of 60 adds 1 a frame";
    float phase = display->Phase();
    Frames(1);
    const float slowStep = display->Phase() - phase;
    Frames(40);
    phase = display->Phase();
    Frames(1);
    const float fastStep = display->Phase() - phase;
    EXPECT_GT(display->Power(), early);
    // A frame adds power / 60 to the phase: about 0.31 / 60 at the first measurement and 0.72 / 60
    // at the second, a ratio of about 2.3.
    EXPECT_GT(fastStep, slowStep * 2) << "the fuller the energy, the faster the pulse";
    // The phase is about 0.44 by now, which gives a scale near 1.04. At a phase of exactly 0.5 the
    // sine would be zero and the scale 1.
    EXPECT_NE(holders[1]->LocalScale().x, 1.0f);

    controller.ActivateSkill();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"e", "d", "c"}));
    // An ASSERT, because front() on an empty list below would be undefined.
    ASSERT_EQ(controller.ActiveSkills().size(), 1u);
    fendrel::Skill* made = controller.ActiveSkills().front().Get();

    engine::ui::RectTransform& button = Rect("SkillButton", &scene.GetTransform());
    auto& label = Rect("Label", &button).GetGameObject().AddComponent<engine::ui::Text>();
    auto& fill = Rect("Fill", &button).GetGameObject().AddComponent<engine::ui::Image>();
    auto& input = button.GetGameObject().AddComponent<fendrel::SkillInput>();
    input.SetParts(nullptr, &fill, &label);
    input.Initialize(made);
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());
    EXPECT_EQ(label.GetText(), "4") << "a timed skill shows its remaining time over its charges";
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    // Taking the duration away turns the skill into one counted by charges. The label is read
    // after UpdateSkill(), which runs once both values are set.
    made->SetDuration(0);
    made->SetCharges(2);
    made->UpdateSkill();
    EXPECT_EQ(label.GetText(), "2");
    controller.ReleaseSkill(made);
    EXPECT_FALSE(button.GetGameObject().ActiveSelf()) << "the release hides the button";
}

}  // namespace
}  // namespace fendreltest
