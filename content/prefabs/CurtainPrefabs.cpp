/*
 * Builds two full-screen covers on one pattern: the component sits on the root, a screen canvas
 * with its own sorting order hangs under it, and one stretched image is handed to the component to
 * drive.
 */
#include "content/prefabs/CurtainPrefabs.h"

#include "content/prefabs/UiBuild.h"
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"

namespace content {

void BuildAlphaCurtain(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& fader = ctx.Add<fendrel::AlphaScreenFader>(root);
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), kCurtainSortingOrder);
    engine::ui::RectTransform& image = ui::Stretch(ctx, "Fade", canvas.GetTransform());
    fader.SetFadeImage(&ui::AddImage(ctx, image, engine::Color::Black(), true));
    fader.SetFadeDuration(0.5f);
}

void BuildUIBlocker(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& blocker = ctx.Add<fendrel::UIBlocker>(root);
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), kUIBlockerSortingOrder);
    engine::ui::RectTransform& image = ui::Stretch(ctx, "Block", canvas.GetTransform());
    // Clear makes the image invisible, but it still has to exist, for it is what the touches land
    // on.
    blocker.SetBlockImage(&ui::AddImage(ctx, image, engine::Color::Clear(), true));
}

}  // namespace content
