// The pit stop, the skill roulette and the tutorial overlay hosted in test scenes (their screens
// come later), drawn by the GL renderer and compared with committed images. The hosts do what the
// screens will: the pit-stop host initialises the shop whenever it is enabled, the roulette host
// initialises the roulette when it is made, and the tutorial sample has its own manager, overlay
// and one tutorial over two buttons.
#include "tests/play/GoldenSupport.h"
#include "tests/play/PitStopServices.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/PitStopPrefabs.h"
#include "content/prefabs/TutorialPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/UI/Displays/StartSkillSelectionDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/TutorialBase.h"
#include "game/Scripts/UI/Tutorials/TutorialStepOneButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;
using playtest::Services;

// What the pit-stop screen will do: initialise the shop each time it is enabled.
class PitStopHost final : public engine::Component {
public:
    // Both pointers must be set between AddComponent and ctx.ActivateAll(), because OnEnable
    // dereferences them as soon as the object is switched on. Neither is owned here: the services
    // belong to the shared pointer made in the setup, the shop to the scene.
    Services* services = nullptr;
    fendrel::PitStopView* shop = nullptr;

private:
    // Initialising here rather than in Awake lets a test reopen the shop: switching the object off
    // and on runs Initialize again, against whatever skills and coins the services hold by then.
    void OnEnable() override {
        shop->Initialize(*services->skills, *services->inventory, *services->transient, services->haptics);
    }
};

// A screen canvas with the backdrop, returning the node the view fills.
engine::ui::RectTransform& Screen(engine::BuildContext& ctx, const char* name) {
    engine::GameObject& root = ctx.Create(name);
    // The canvas and its backdrop are built before anything is nested, and callers parent their
    // view to the returned backdrop, so the view is a child of it.
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    return background;
}

// The shop opened by its host with `coins` in the run; `then` acts on it once it is open.
void ExpectShopMatches(const std::string& golden, int64_t coins,
                       const std::function<void(fendrel::PitStopView&, Services&)>& then, int frames = 30) {
    engine::Image image;
    // The lambda builds the scene and acts on it before the requested frames are drawn, so the
    // image shows the state that `then` left behind, after `frames` frames.
    const bool drawn = playtest::DrawOffscreen(
        540, 960, frames,
        [&](engine::Engine& engine) {
            auto services = std::make_shared<Services>(engine);
            // Added before ActivateAll, so the coins are already there when the host's OnEnable
            // first initialises the shop.
            services->coins->AddAmount(coins);
            engine::BuildContext ctx;
            engine::ui::RectTransform& screen = Screen(ctx, "PitStopScreen");
            engine::GameObject& shopObject = ctx.Nest(content::PitStopPrefab(), &screen);
            auto* shop = shopObject.GetComponent<fendrel::PitStopView>();
            // The generator is seeded in Services, which makes the drawn cards the same on every
            // run. It has to be set before activation, since Initialize runs there. ShippedSkills
            // was given the same generator, so an extra draw made from it earlier can change the
            // cards in the image.
            shop->SetRandom(&services->random);
            // The host sits on the shop's own object, so toggling that object toggles the host too
            // and triggers its OnEnable.
            auto& host = shopObject.AddComponent<PitStopHost>();
            host.services = services.get();
            host.shop = shop;
            // Links are resolved first because activation already runs the host's OnEnable, which
            // uses the shop.
            ctx.ResolveLinks();
            ctx.ActivateAll();
            then(*shop, *services);
            // Returned as an untyped owner so that the services can outlive this lambda: the host
            // keeps a raw pointer to them and the shop was given the address of their generator.
            return std::shared_ptr<void>(services);
        },
        image);
    // The skip returns from this helper alone. That is enough, as each test makes this call its
    // last statement.
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, golden));
}

// The test counts the cards priced 0 among the three instead of expecting one at a fixed place, so
// it holds wherever the draw puts the free card. With 0 coins added, the reroll button must not be
// interactable.
TEST(PitStopGolden, TheShopAtNoCoinsWithOneFreeCardAndTheRerollOff) {
    ExpectShopMatches("pit_stop_no_coins", 0, [](fendrel::PitStopView& shop, Services&) {
        int free = 0;
        for (int i = 0; i < 3; ++i) {
            free += shop.GetSkillCardView(i)->SkillPrice() == 0 ? 1 : 0;
        }
        EXPECT_EQ(free, 1);
        EXPECT_FALSE(shop.GetParts().rerollButton->Interactable());
    });
}

TEST(PitStopGolden, TheWaitingOverlayOverFullSlots) {
    ExpectShopMatches("pit_stop_waiting", 2000, [](fendrel::PitStopView& shop, Services& services) {
        // The skills are applied when the shop is already open, after its first Initialize. The
        // four entries name three skills, with skill_tailwind there twice, carrying 2 and 4.
        services.skills->ApplySelectedSkills(
            {{"skill_tailwind", 2}, {"skill_lodestone", 1}, {"skill_tailwind", 4}, {"skill_needle", 1}});
        // Reopened, as the screen does each time it shows.
        shop.GetGameObject().SetActive(false);
        // Enabling runs PitStopHost::OnEnable and so a second Initialize, which has to come before
        // the purchase for the shop to start from the skills just applied.
        shop.GetGameObject().SetActive(true);
        // With the slots taken, buying card 0 does not finish at once but leaves the shop waiting
        // for a slot. The check below confirms that state before any frame is drawn, so a wrong
        // state is reported apart from an image mismatch.
        shop.GetSkillCardView(0)->Purchase();
        EXPECT_TRUE(shop.IsWaitingForSlot());
    });
}

// The flip is started during setup and the image is taken after 45 frames in place of the default
// 30, so a change to the flip's length can change this image.
TEST(PitStopGolden, AFlippedCardShowsItsDescription) {
    ExpectShopMatches(
        "pit_stop_flipped", 1000,
        [](fendrel::PitStopView& shop, Services&) { shop.GetSkillCardView(1)->FlipCard(); }, 45);
}

// What a scene holding the roulette does: initialise it once, when it is made.
class RouletteHost final : public engine::Component {
public:
    // As with the pit-stop host, both pointers must be filled in before activation, because Awake
    // dereferences them.
    Services* services = nullptr;
    fendrel::StartSkillSelectionDisplay* roulette = nullptr;

private:
    // Awake runs once in a component's life, so unlike the shop, the roulette is not initialised
    // again when its object is switched off and on.
    void Awake() override { roulette->Initialize(*services->skills, services->save); }
};

TEST(PitStopGolden, TheRouletteAtRest) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 80,
        [&](engine::Engine& engine) {
            auto services = std::make_shared<Services>(engine);
            engine::BuildContext ctx;
            engine::ui::RectTransform& screen = Screen(ctx, "RouletteScreen");
            engine::GameObject& rouletteObject = ctx.Nest(content::SkillRoulettePrefab(), &screen);
            auto* roulette = rouletteObject.GetComponent<fendrel::StartSkillSelectionDisplay>();
            // The seeded generator makes the outcome repeat from run to run. It must be in place
            // before ActivateAll, where the host's Awake initialises the roulette.
            roulette->SetRandom(&services->random);
            // A shorter race than the game's, to the same rest.
            fendrel::StartSkillSelectionDisplay::Tuning tuning = roulette->GetTuning();
            // The two durations add up to 0.9 s, which is 54 frames at sixty a second and leaves
            // some of the 80 frames for the resting state. Raising either one may call for more
            // frames.
            tuning.scrollDuration = 0.4f;
            tuning.snapDuration = 0.5f;
            // The tuning started as a copy of the current one, so every field other than the two
            // durations keeps its value. It is handed back before activation, ahead of Initialize.
            roulette->SetTuning(tuning);
            auto& host = rouletteObject.AddComponent<RouletteHost>();
            host.services = services.get();
            host.roulette = roulette;
            ctx.ResolveLinks();
            ctx.ActivateAll();
            return std::shared_ptr<void>(services);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "skill_roulette"));
}

// The sample's tutorial: due from the start, it runs its steps in order.
class SampleTutorial final : public fendrel::TutorialBase {
public:
    // Not owned: the steps are components on child objects of the tutorial. The order of the
    // vector is the order in which they run, and it must be filled before Start.
    std::vector<fendrel::TutorialStepBase*> steps;
    // Index of the step last started; it equals steps.size() once the last step has finished.
    size_t current = 0;
    bool ShouldShowNow() override { return true; }

private:
    void Start() override { Run(0); }
    // Each step gets a callback that starts the next one, so the chain advances when a step
    // reports that it is done. With the three steps below it goes through indices 0, 1 and 2;
    // Run(3) then just records the index and stops. An empty list stops at Run(0).
    void Run(size_t index) {
        current = index;
        if (index < steps.size()) {
            steps[index]->Activate([this, index] { Run(index + 1); });
        }
    }
};

// A step that reports itself passed, so the step that names it is skipped.
class PassedStep final : public fendrel::TutorialStepBase {
public:
    bool IsPassed() const override { return true; }

protected:
    // Null is enough because this step is never put in `steps`; another step just refers to it for
    // its IsPassed.
    engine::ui::Button* GetButtonToPress() override { return nullptr; }
};

TEST(PitStopGolden, TheTutorialOverlayOnTheFirstButton) {
    engine::Image image;
    // Nothing in the setup presses a button, so the image shows the first step, the one on button
    // A.
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 30,
        [&](engine::Engine& engine) {
            auto services = std::make_shared<Services>(engine);
            engine::BuildContext ctx;
            engine::ui::RectTransform& screen = Screen(ctx, "TutorialSample");
            engine::ui::RectTransform& a = ui::Node(ctx, "A", screen, {0.2f, 0.55f}, {0.8f, 0.62f});
            engine::ui::Button& buttonA = ui::AddButton(ctx, a, "BUTTON A", ui::ButtonKind::Primary);
            engine::ui::RectTransform& b = ui::Node(ctx, "B", screen, {0.2f, 0.3f}, {0.8f, 0.37f});
            engine::ui::Button& buttonB = ui::AddButton(ctx, b, "BUTTON B", ui::ButtonKind::Secondary);

            engine::GameObject& tutorials = ctx.Create("Tutorials");
            auto& manager = ctx.Add<fendrel::TutorialsManager>(tutorials);
            engine::GameObject& overlayObject =
                ctx.Nest(content::TutorialOverlayPrefab(), &tutorials.GetTransform());
            auto* overlay = overlayObject.GetComponent<fendrel::CutoutTutorialView>();
            engine::GameObject& tutorialObject = ctx.Create("Tutorial", &tutorials.GetTransform());
            auto& tutorial = ctx.Add<SampleTutorial>(tutorialObject);
            tutorial.SetTutorialId("sample_tutorial");
            // Marked inactive so that ActivateAll does not start the tutorial by itself: Start,
            // and with it Run(0), waits until the object is switched on.
            ctx.SetActive(tutorialObject, false);
            auto& passed = ctx.Add<PassedStep>(ctx.Create("Passed", &tutorialObject.GetTransform()));
            fendrel::TutorialStepBase::Settings settings{.cutoutTutorialView = overlay,
                                                         .handZRotation = 20.0f,
                                                         .cutoutSizeMultiplier = {1.15f, 1.15f},
                                                         .handPivotInsideButton = {0.6f, -0.4f}};
            auto& onA =
                ctx.Add<fendrel::TutorialStepOneButton>(ctx.Create("OnA", &tutorialObject.GetTransform()));
            onA.SetButtonToPress(&buttonA);
            onA.SetStepSettings(settings);
            auto& skipped = ctx.Add<fendrel::TutorialStepOneButton>(
                ctx.Create("Skipped", &tutorialObject.GetTransform()));
            // Aimed at button A like the step before it; what sets it apart is the passed step
            // named in its settings.
            skipped.SetButtonToPress(&buttonA);
            fendrel::TutorialStepBase::Settings skip = settings;
            // Set on a copy, so the settings given to onB below do not carry the skip condition.
            skip.ignoreIfThisIsPassedOnStart = &passed;
            skipped.SetStepSettings(skip);
            auto& onB =
                ctx.Add<fendrel::TutorialStepOneButton>(ctx.Create("OnB", &tutorialObject.GetTransform()));
            onB.SetButtonToPress(&buttonB);
            onB.SetStepSettings(settings);
            tutorial.steps = {&onA, &skipped, &onB};
            // The manager gets its list before activation, so the tutorial is known when the
            // manager is switched on.
            manager.SetTutorials({&tutorial});
            ctx.ResolveLinks();
            ctx.ActivateAll();
            // SampleTutorial::ShouldShowNow is always true, so a false here points to the
            // manager's list or state and not to the tutorial's own condition.
            EXPECT_TRUE(manager.ExistsTutorialToShowNow());
            return std::shared_ptr<void>(services);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "tutorial_overlay_on_a"));
}

}  // namespace
