/*
 * Assembles the common frame of a screen or pop-up on an object that already carries its view
 * component. The tweens are collected in one list for an AnimationsPlayer, which is then handed to
 * the view. The root panel is created before the blocker, so content added to the returned panel
 * later still lies beneath it.
 */
#include "content/prefabs/ViewBuild.h"

#include "content/prefabs/UiBuild.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenAnimation.h"
#include "game/Scripts/UI/Animations/AnimationsPlayer.h"
#include "game/Scripts/UI/Helpers/SafeArea.h"

namespace content::ui {

ViewFrame BuildViewFrame(engine::BuildContext& ctx, engine::GameObject& go, fendrel::UIScreen& view,
                         ViewLook look, int sortingOrder) {
    AddScreenCanvas(ctx, go, sortingOrder);
    ctx.Add<engine::ui::CanvasGroup>(go);

    std::vector<engine::ui::TweenAnimation*> animations;
    auto& fade = ctx.Add<engine::ui::TweenAnimation>(go);
    engine::ui::TweenAnimation::Settings fadeIn;
    fadeIn.value = engine::ui::TweenAnimation::Value::Alpha;
    fadeIn.duration = look == ViewLook::PopUp ? 0.25f : 0.2f;
    fade.SetSettings(fadeIn);
    animations.push_back(&fade);

    engine::ui::RectTransform& panel = Stretch(ctx, "Root", go.GetTransform());
    ctx.Add<fendrel::SafeArea>(panel.GetGameObject());
    // The scale goes on the panel, not on the canvas object, so the blocker keeps covering the
    // full screen while the pop-up grows.
    if (look == ViewLook::PopUp) {
        auto& grow = ctx.Add<engine::ui::TweenAnimation>(panel.GetGameObject());
        engine::ui::TweenAnimation::Settings scale;
        scale.value = engine::ui::TweenAnimation::Value::Scale;
        scale.from = 0.9f;
        scale.to = 1.0f;
        scale.duration = 0.25f;
        // OutBack overshoots, so the panel briefly exceeds full size before settling at 1.0.
        scale.ease = engine::Ease::OutBack;
        grow.SetSettings(scale);
        animations.push_back(&grow);
    }
    auto& player = ctx.Add<fendrel::AnimationsPlayer>(go);
    player.SetAnimations(std::move(animations));
    view.SetAnimationsPlayer(&player);

    engine::ui::RectTransform& blocker = Stretch(ctx, "Blocker", go.GetTransform());
    view.SetScreenBlocker(&AddImage(ctx, blocker, Hex("#00000000"), true));

    // Views start closed: the UI manager shows them.
    ctx.SetActive(go, false);
    return {&go, &panel};
}

}  // namespace content::ui
