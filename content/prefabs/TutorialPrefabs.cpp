/*
 * Builds the tutorial overlay and the prefab holding the game's three tutorials, whose steps all
 * share one nested overlay. BuildTutorials makes the overlay and the hints before the steps,
 * because the steps are handed pointers to them. Step objects get fixed names, and
 * WireTutorialTargets later matches those names to give the one-button steps their scene buttons.
 * RegisterTutorialPrefabs publishes the builder by name and adds a content rule that builds the
 * prefab and inspects the resulting tutorials, since their ids and save indices are set here in
 * code.
 */
#include "content/prefabs/TutorialPrefabs.h"

#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/TweenAnimation.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectLootItemsStep.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectRewardTutorial.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/OpenLootBoxStep.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/CloseUpgradePlane.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/SelectUpgradePlaneStep.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/UpgradePlaneStep.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/UpgradePlaneTutorial.h"
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/SelectUpgradeSkillStep.h"
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/UpgradeSkillStep.h"
#include "game/Scripts/UI/Tutorials/SkillUpgradeTutorial/UpgradeSkillTutorial.h"
#include "game/Scripts/UI/Tutorials/TutorialStepOneButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr const char* kDim = "#000000B3";  // black at 0.7
constexpr const char* kHandGlyph = "\u261D";
constexpr const char* kHandOutline = "#1B1B1B";
constexpr float kHandSize = 220.0f;
constexpr int kHandFont = 190;

}  // namespace

// The outline is made of the glyph itself: eight dark copies, each shifted by 6 units, come first
// and the white glyph last, so that it lies over them. The bob writes the hand's own Y, so a
// caller places the hand by moving or turning `anchor`, not the returned node.
engine::ui::RectTransform& AddPointingHand(engine::BuildContext& ctx, engine::ui::RectTransform& anchor) {
    // The square's centre goes 99 units (220 * 0.45) below the anchor, which leaves its top edge
    // 11 units above it; the fingertip, near the top of the glyph, then meets the anchor.
    engine::ui::RectTransform& hand = ui::Node(ctx, "Hand", anchor, {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.0f, -kHandSize * 0.45f}, {kHandSize, kHandSize});
    const float o = 6.0f;
    for (engine::Vector2 offset :
         {engine::Vector2{-o, 0}, engine::Vector2{o, 0}, engine::Vector2{0, -o}, engine::Vector2{0, o},
          engine::Vector2{-o, -o}, engine::Vector2{o, o}, engine::Vector2{-o, o}, engine::Vector2{o, -o}}) {
        // Full-stretch anchors with a zero size keep each copy as large as the hand, so the offset
        // is a pure shift.
        engine::ui::RectTransform& shade = ui::Node(ctx, "Outline", hand, {0, 0}, {1, 1}, offset, {0, 0});
        ui::AddText(ctx, shade, kHandGlyph, kHandFont, ui::Hex(kHandOutline));
    }
    ui::AddText(ctx, ui::Stretch(ctx, "Glyph", hand), kHandGlyph, kHandFont, ui::Hex(ui::look::kText));
    // The hand bobs towards its target and back, paused game or not.
    auto& bob = ctx.Add<engine::ui::TweenAnimation>(hand.GetGameObject());
    engine::ui::TweenAnimation::Settings settings;
    settings.value = engine::ui::TweenAnimation::Value::AnchoredY;
    // The tween starts at the Y the node was placed at, -99, so the hand does not jump when it
    // begins, and travels 28 units to -127. Change this factor together with the one in the Node
    // call above.
    settings.from = -kHandSize * 0.45f;
    settings.to = -kHandSize * 0.45f - 28.0f;
    settings.duration = 0.45f;
    settings.ease = engine::Ease::InOutSine;
    settings.loops = -1;
    settings.playOnAwake = true;
    bob.SetSettings(settings);
    return hand;
}

// Sibling order matters here: the dim is created before the hole, so the hole's button lies above
// it and gets the taps that land inside. The root must already have a RectTransform, which
// CreateTutorialOverlayRoot provides.
void BuildTutorialOverlay(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::Canvas& canvas = ui::AddScreenCanvas(ctx, root, kTutorialSortingOrder);
    auto& view = ctx.Add<fendrel::CutoutTutorialView>(root);
    auto& group = ctx.Add<engine::ui::CanvasGroup>(root);
    // An unchecked cast: it holds only because the prefab's root factory makes the root with a
    // RectTransform.
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());

    // The dim swallows every tap outside the hole; the hole itself is the tap button's.
    engine::ui::RectTransform& dim = ui::Stretch(ctx, "Dim", rect);
    auto& mask = ctx.Add<engine::ui::CutoutMask>(dim.GetGameObject());
    mask.SetColor(ui::Hex(kDim));
    mask.SetRaycastTarget(true);

    engine::ui::RectTransform& hole =
        ui::Node(ctx, "Hole", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The mask and the view (as cutoutMaskRT) refer to this same rectangle. The tap button and the
    // hand are its children, so changing this one node moves the opening, the tap area and the
    // hand together.
    mask.SetHole(&hole);
    engine::ui::RectTransform& tapNode = ui::Stretch(ctx, "Tap", hole);
    // Fully transparent, so the target stays visible through the hole, yet a raycast target, which
    // gives the button a surface to be tapped on.
    ui::AddImage(ctx, tapNode, ui::Hex("#00000000"), true);
    auto& tap = ctx.Add<engine::ui::Button>(tapNode.GetGameObject());
    tap.SetTransition(engine::ui::Selectable::Transition::None);

    // The hand: its anchor moves inside the hole, its parent turns it. It catches no taps.
    engine::ui::RectTransform& pivot =
        ui::Node(ctx, "HandPivot", hole, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The rotator has no size and the fingertip sits at its centre, so turning it swings the hand
    // around the fingertip. At 180 degrees the hand lies above the target instead of below it,
    // still pointing at the same spot.
    engine::ui::RectTransform& rotator =
        ui::Node(ctx, "HandRotator", pivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddPointingHand(ctx, rotator);

    view.SetParts({.canvasGroup = &group,
                   .cutoutMaskRT = &hole,
                   .tapButton = &tap,
                   .handRotatorTransform = &rotator,
                   .handPivotRectTransform = &pivot,
                   .tutorialCanvas = &canvas});
    ctx.SetActive(root, false);
}

// Exists because BuildTutorialOverlay casts the root's transform to a RectTransform; a root made
// with a plain transform would break that cast.
engine::GameObject& CreateTutorialOverlayRoot(engine::BuildContext& ctx, std::string name,
                                              engine::Transform* parent) {
    return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
}

// The prefab is constructed on the first call and the same object is returned from then on. It
// pairs the builder with the root factory the builder depends on.
const engine::Prefab& TutorialOverlayPrefab() {
    static const engine::Prefab prefab("ui_tutorial_overlay", &BuildTutorialOverlay,
                                       &CreateTutorialOverlayRoot);
    return prefab;
}

namespace {

// The builder's name in the registry, as opposed to kTutorialsKey, the catalogue key that
// TutorialsAreSound looks for. The catalogue entry links the two through its `builder` field.
constexpr const char* kTutorialsBuilder = "tutorials";
constexpr const char* kTutorialsKey = "ui_tutorials";
constexpr const char* kChatBotText = "Tap the crate to upgrade it!";
constexpr engine::Vector2 kCutoutSizeMultiplier{1.15f, 1.15f};
// The one-button steps by their targets' names.
constexpr const char* kClaimStep = "ClaimStep";
// These names do double duty: WireTutorialTargets picks the button by them, and AddStep turns the
// hand for the three tab names. A new tab step has to be added in both places.
constexpr const char* kAircraftTabStep = "AircraftTabStep";
constexpr const char* kSkillTabStep = "SkillTabStep";
// Used by a step in both the plane and the skill tutorial; both receive the same button.
constexpr const char* kHomeTabStep = "HomeTabStep";

// A hand standing by a screen point, hidden until a step shows it.
engine::GameObject& AddStandingHand(engine::BuildContext& ctx, engine::ui::RectTransform& canvas,
                                    std::string name, engine::Vector2 point) {
    // Using `point` for both anchors pins the hand to a fraction of the canvas, so it keeps its
    // relative place on other aspect ratios. On a 1080 x 1920 canvas {0.58, 0.50} is about (626,
    // 960).
    engine::ui::RectTransform& anchor = ui::Node(ctx, std::move(name), canvas, point, point, {0, 0}, {0, 0});
    AddPointingHand(ctx, anchor);
    ctx.SetActive(anchor.GetGameObject(), false);
    return anchor.GetGameObject();
}

// Plain pointers to objects of the prefab being built, which own nothing. The crate hand and the
// chat bot go to OpenLootBoxStep, the collect hand to CollectLootItemsStep.
struct Hints {
    engine::GameObject* crateHand = nullptr;
    engine::GameObject* chatBot = nullptr;
    engine::GameObject* collectHand = nullptr;
};

// Over the loot pop-ups: a hand by the crate with the chat bot below the pop-up, and a hand by
// the collect button. Neither catches taps.
Hints AddHints(engine::BuildContext& ctx, engine::Transform& parent) {
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, parent, kTutorialSortingOrder);
    // ScreenCanvas names every canvas object "Canvas"; the new name tells this one apart in the
    // hierarchy.
    canvas.GetGameObject().SetName("TutorialHints");
    auto& rect = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
    Hints hints;
    hints.crateHand = &AddStandingHand(ctx, rect, "CrateHand", {0.58f, 0.50f});
    // Anchored at an eighth of the height, which is 240 units above the bottom edge on a 1920-unit
    // canvas.
    engine::ui::RectTransform& bot =
        ui::Node(ctx, "ChatBot", rect, {0.5f, 0.125f}, {0.5f, 0.125f}, {0, 0}, {900, 140});
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, bot);
    ui::AddText(ctx, ui::Stretch(ctx, "Text", inner), kChatBotText, 50, ui::Hex(ui::look::kText));
    ctx.SetActive(bot.GetGameObject(), false);
    hints.chatBot = &bot.GetGameObject();
    hints.collectHand = &AddStandingHand(ctx, rect, "CollectHand", {0.60f, 0.20f});
    return hints;
}

// Creates the step as a child of the tutorial and appends it to `steps`, so the order of the calls
// becomes the order of the tutorial's step list. The concrete type is returned so that callers can
// chain the setters only that step has.
template <class Step>
Step& AddStep(engine::BuildContext& ctx, engine::GameObject& tutorial, const char* name,
              fendrel::CutoutTutorialView& overlay,
              std::vector<engine::Ref<fendrel::TutorialStepBase>>& steps) {
    auto& step = ctx.Add<Step>(ctx.Create(name, &tutorial.GetTransform()));
    // The tabs sit on the screen's bottom edge: the hand points down at them from above.
    const std::string_view stepName = name;
    // Comparing through a string_view compares characters; two `const char*` would compare
    // addresses. "HomeTabStep" gives 180 degrees, "ClaimStep" gives 0.
    const bool onTab = stepName == kAircraftTabStep || stepName == kSkillTabStep || stepName == kHomeTabStep;
    step.SetStepSettings({.cutoutTutorialView = &overlay,
                          .handZRotation = onTab ? 180.0f : 0.0f,
                          .cutoutSizeMultiplier = kCutoutSizeMultiplier});
    steps.emplace_back(&step);
    return step;
}

// The id serves as both the object's name and the tutorial's id. The object is left inactive,
// which is why the component searches below pass `true` to reach inactive children.
template <class Tutorial>
Tutorial& AddTutorial(engine::BuildContext& ctx, engine::GameObject& root, const char* id) {
    engine::GameObject& go = ctx.Create(id, &root.GetTransform());
    auto& tutorial = ctx.Add<Tutorial>(go);
    tutorial.SetTutorialId(id);
    ctx.SetActive(go, false);
    return tutorial;
}

void BuildDailyRewardTutorial(engine::BuildContext& ctx, fendrel::CollectRewardTutorial& tutorial,
                              fendrel::CutoutTutorialView& overlay, const Hints& hints) {
    engine::GameObject& go = tutorial.GetGameObject();
    std::vector<engine::Ref<fendrel::TutorialStepBase>> steps;
    AddStep<fendrel::TutorialStepOneButton>(ctx, go, kClaimStep, overlay, steps);
    AddStep<fendrel::OpenLootBoxStep>(ctx, go, "OpenLootBoxStep", overlay, steps)
        .SetParts(hints.crateHand, hints.chatBot);
    AddStep<fendrel::CollectLootItemsStep>(ctx, go, "CollectLootItemsStep", overlay, steps)
        .SetClickHand(hints.collectHand);
    tutorial.SetTutorialSteps(std::move(steps));
    // CheckTutorials accepts 1 up to the step count, so with three steps 3 is the highest value
    // allowed. Removing a step means lowering this as well.
    tutorial.SetTutorialStepIndexToSaveAt(3);
}

void BuildPlaneUpgradeTutorial(engine::BuildContext& ctx, fendrel::UpgradePlaneTutorial& tutorial,
                               fendrel::CutoutTutorialView& overlay) {
    engine::GameObject& go = tutorial.GetGameObject();
    std::vector<engine::Ref<fendrel::TutorialStepBase>> steps;
    AddStep<fendrel::TutorialStepOneButton>(ctx, go, kAircraftTabStep, overlay, steps);
    AddStep<fendrel::SelectUpgradePlaneStep>(ctx, go, "SelectUpgradePlaneStep", overlay, steps);
    AddStep<fendrel::UpgradePlaneStep>(ctx, go, "UpgradePlaneStep", overlay, steps);
    AddStep<fendrel::CloseUpgradePlane>(ctx, go, "CloseUpgradePlane", overlay, steps);
    AddStep<fendrel::TutorialStepOneButton>(ctx, go, kHomeTabStep, overlay, steps);
    tutorial.SetTutorialSteps(std::move(steps));
    // One less than the five steps, so only the home tab step comes after the fourth.
    tutorial.SetTutorialStepIndexToSaveAt(4);
}

void BuildSkillUpgradeTutorial(engine::BuildContext& ctx, fendrel::UpgradeSkillTutorial& tutorial,
                               fendrel::CutoutTutorialView& overlay) {
    engine::GameObject& go = tutorial.GetGameObject();
    std::vector<engine::Ref<fendrel::TutorialStepBase>> steps;
    AddStep<fendrel::TutorialStepOneButton>(ctx, go, kSkillTabStep, overlay, steps);
    AddStep<fendrel::SelectUpgradeSkillStep>(ctx, go, "SelectUpgradeSkillStep", overlay, steps);
    AddStep<fendrel::UpgradeSkillStep>(ctx, go, "UpgradeSkillStep", overlay, steps);
    AddStep<fendrel::TutorialStepOneButton>(ctx, go, kHomeTabStep, overlay, steps);
    tutorial.SetTutorialSteps(std::move(steps));
    // Again one less than the step count, here 3 of 4, with the home tab step last.
    tutorial.SetTutorialStepIndexToSaveAt(3);
}

std::string Where(const engine::CatalogueEntry& entry) {
    return "manifest.json: prefab '" + entry.key + "': ";
}

// Runs the entry's builder and checks the objects it produced. With no registered builder or no
// current engine it returns without reporting anything.
void CheckTutorials(const engine::ContentView& content, const engine::CatalogueEntry& entry) {
    const engine::PrefabBuilder* builder = engine::PrefabRegistry::Find(entry.builder);
    if (builder == nullptr || engine::Engine::TryCurrent() == nullptr) {
        return;  // an unregistered builder is reported by the validator itself
    }
    std::vector<fendrel::SteppedTutorial*> tutorials;
    try {
        // The pointers collected in `tutorials` lead into this local prefab's template, so they
        // may be used only inside this block.
        const engine::Prefab prefab(entry.key, *builder,
                                    engine::PrefabRegistry::FindRootFactory(entry.builder));
        prefab.Template().GetComponentsInChildren(tutorials, true);
        std::vector<std::string> ids;
        for (const fendrel::SteppedTutorial* tutorial : tutorials) {
            const int steps = static_cast<int>(tutorial->TutorialSteps().size());
            const int saveAt = tutorial->TutorialStepIndexToSaveAt();
            // For the three-step daily tutorial 1, 2 and 3 pass, while 0 and 4 fail. A tutorial
            // without steps fails for any value.
            if (saveAt < 1 || saveAt > steps) {
                // Messages state the rule that was broken and then the values found: an index of 4
                // with three steps ends in "(4 of 3 steps)".
                content.Fail(Where(entry) + "tutorial '" + tutorial->Id() +
                             "': _tutorialStepIndexToSaveAt: is between 1 and its step count (" +
                             std::to_string(saveAt) + " of " + std::to_string(steps) + " steps)");
            }
            // The search comes before the tutorial's own id is pushed; the other way round each
            // tutorial would match itself.
            if (std::find(ids.begin(), ids.end(), tutorial->Id()) != ids.end()) {
                content.Fail(Where(entry) + "_tutorialId: tutorial ids are unique ('" + tutorial->Id() +
                             "' is used twice)");
            }
            ids.push_back(tutorial->Id());
        }
    } catch (const std::exception& error) {
        // An exception thrown while the prefab is being built becomes a content failure that names
        // the entry and carries the exception's text.
        content.Fail(Where(entry) + "builds (" + error.what() + ")");
    }
}

// Looks for one prefab key only; a catalogue without that key passes this rule with nothing built.
void TutorialsAreSound(const engine::ContentView& content) {
    for (const engine::CatalogueEntry& entry : content.GetCatalogue().Entries()) {
        if (entry.kind == engine::AssetKind::Prefab && entry.key == kTutorialsKey) {
            CheckTutorials(content, entry);
        }
    }
}

}  // namespace

void BuildTutorials(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& manager = ctx.Add<fendrel::TutorialsManager>(root);
    engine::GameObject& overlayRoot = ctx.Nest(TutorialOverlayPrefab(), &root.GetTransform());
    // Dereferenced without a check, which relies on BuildTutorialOverlay adding the view to the
    // overlay's root and not to a child.
    auto& overlay = *overlayRoot.GetComponent<fendrel::CutoutTutorialView>();
    const Hints hints = AddHints(ctx, root.GetTransform());

    auto& daily = AddTutorial<fendrel::CollectRewardTutorial>(ctx, root, "daily_reward_tutorial");
    BuildDailyRewardTutorial(ctx, daily, overlay, hints);
    auto& plane = AddTutorial<fendrel::UpgradePlaneTutorial>(ctx, root, "plane_upgrade_tutorial");
    BuildPlaneUpgradeTutorial(ctx, plane, overlay);
    auto& skill = AddTutorial<fendrel::UpgradeSkillTutorial>(ctx, root, "skill_upgrade_tutorial");
    BuildSkillUpgradeTutorial(ctx, skill, overlay);
    // The list order is the priority order. A new tutorial must be added here as well as built:
    // CheckTutorials searches the object tree, so it does not notice one that is absent from this
    // list.
    manager.SetTutorials({&daily, &plane, &skill});
}

// Call this on the placed instance, since the buttons belong to the scene. Steps with any other
// name are left untouched, and a target left null is passed on as null.
void WireTutorialTargets(engine::GameObject& tutorials, const TutorialTargets& targets) {
    std::vector<fendrel::TutorialStepOneButton*> steps;
    tutorials.GetComponentsInChildren(steps, true);
    for (fendrel::TutorialStepOneButton* step : steps) {
        const std::string& name = step->GetGameObject().Name();
        if (name == kClaimStep) {
            step->SetButtonToPress(targets.claim);
        } else if (name == kAircraftTabStep) {
            step->SetButtonToPress(targets.aircraftTab);
        } else if (name == kSkillTabStep) {
            step->SetButtonToPress(targets.skillTab);
        } else if (name == kHomeTabStep) {
            step->SetButtonToPress(targets.homeTab);
        }
    }
}

// No root factory is given, unlike for the overlay: BuildTutorials uses the root only as a parent
// and component holder and never casts its transform.
void RegisterTutorialPrefabs() {
    engine::PrefabRegistry::Register(kTutorialsBuilder, &BuildTutorials);
    engine::ContentRules::Register("tutorials save within their steps and have unique ids",
                                   TutorialsAreSound);
}

}  // namespace content
