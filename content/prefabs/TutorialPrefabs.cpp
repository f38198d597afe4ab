#include "content/prefabs/TutorialPrefabs.h"

#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/TweenAnimation.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"

namespace content {

namespace {

constexpr const char* kDim = "#000000B3";  // black at 0.7
constexpr const char* kHandGlyph = "\u261D";
constexpr const char* kHandOutline = "#1B1B1B";
constexpr float kHandSize = 220.0f;
constexpr int kHandFont = 190;

}  // namespace

void BuildTutorialOverlay(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::Canvas& canvas = ui::AddScreenCanvas(ctx, root, kTutorialSortingOrder);
    auto& view = ctx.Add<fendrel::CutoutTutorialView>(root);
    auto& group = ctx.Add<engine::ui::CanvasGroup>(root);
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());

    // The dim swallows every tap outside the hole; the hole itself is the tap button's.
    engine::ui::RectTransform& dim = ui::Stretch(ctx, "Dim", rect);
    auto& mask = ctx.Add<engine::ui::CutoutMask>(dim.GetGameObject());
    mask.SetColor(ui::Hex(kDim));
    mask.SetRaycastTarget(true);

    engine::ui::RectTransform& hole =
        ui::Node(ctx, "Hole", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    mask.SetHole(&hole);
    engine::ui::RectTransform& tapNode = ui::Stretch(ctx, "Tap", hole);
    ui::AddImage(ctx, tapNode, ui::Hex("#00000000"), true);
    auto& tap = ctx.Add<engine::ui::Button>(tapNode.GetGameObject());
    tap.SetTransition(engine::ui::Selectable::Transition::None);

    // The hand: its anchor moves inside the hole, its parent turns it, and the glyph's fingertip
    // sits on the anchor. It catches no taps.
    engine::ui::RectTransform& pivot =
        ui::Node(ctx, "HandPivot", hole, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::ui::RectTransform& rotator =
        ui::Node(ctx, "HandRotator", pivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::ui::RectTransform& hand = ui::Node(ctx, "Hand", rotator, {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.0f, -kHandSize * 0.45f}, {kHandSize, kHandSize});
    const float o = 6.0f;
    for (engine::Vector2 offset :
         {engine::Vector2{-o, 0}, engine::Vector2{o, 0}, engine::Vector2{0, -o}, engine::Vector2{0, o},
          engine::Vector2{-o, -o}, engine::Vector2{o, o}, engine::Vector2{-o, o}, engine::Vector2{o, -o}}) {
        engine::ui::RectTransform& shade = ui::Node(ctx, "Outline", hand, {0, 0}, {1, 1}, offset, {0, 0});
        ui::AddText(ctx, shade, kHandGlyph, kHandFont, ui::Hex(kHandOutline));
    }
    ui::AddText(ctx, ui::Stretch(ctx, "Glyph", hand), kHandGlyph, kHandFont, ui::Hex(ui::look::kText));
    // The hand bobs towards its target and back, paused game or not.
    auto& bob = ctx.Add<engine::ui::TweenAnimation>(hand.GetGameObject());
    engine::ui::TweenAnimation::Settings settings;
    settings.value = engine::ui::TweenAnimation::Value::AnchoredY;
    settings.from = -kHandSize * 0.45f;
    settings.to = -kHandSize * 0.45f - 28.0f;
    settings.duration = 0.45f;
    settings.ease = engine::Ease::InOutSine;
    settings.loops = -1;
    settings.playOnAwake = true;
    bob.SetSettings(settings);

    view.SetParts({.canvasGroup = &group,
                   .cutoutMaskRT = &hole,
                   .tapButton = &tap,
                   .handRotatorTransform = &rotator,
                   .handPivotRectTransform = &pivot,
                   .tutorialCanvas = &canvas});
    ctx.SetActive(root, false);
}

engine::GameObject& CreateTutorialOverlayRoot(engine::BuildContext& ctx, std::string name,
                                              engine::Transform* parent) {
    return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
}

const engine::Prefab& TutorialOverlayPrefab() {
    static const engine::Prefab prefab("ui_tutorial_overlay", &BuildTutorialOverlay,
                                       &CreateTutorialOverlayRoot);
    return prefab;
}

}  // namespace content
