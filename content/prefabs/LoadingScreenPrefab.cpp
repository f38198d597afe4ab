// The loading screen: a full-screen panel with the game's title on the first loading of the run
// (a flying tip on later ones), a progress bar and the running operation's description.
#include "content/prefabs/LoadingScreenPrefab.h"

#include "content/prefabs/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/UI/Screens/LoadingScreen.h"

namespace content {

void BuildLoadingScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    using engine::ui::TextAnchor;
    auto& screen = ctx.Add<fendrel::LoadingScreen>(root);
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), kLoadingScreenSortingOrder);
    screen.SetCanvas(&canvas);

    // Catches every touch while it is up: nothing under it may be pressed during a load.
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#1E2A44"), true);

    engine::ui::RectTransform& title = ui::Node(ctx, "Title", background, {0, 0.58f}, {1, 0.72f});
    ui::AddText(ctx, title, "FENDREL", 150, engine::Color::White());
    engine::ui::RectTransform& subtitle = ui::Node(ctx, "Subtitle", background, {0, 0.52f}, {1, 0.58f});
    ui::AddText(ctx, subtitle, "Sky Gates", 64, ui::Hex("#FFB020"));

    engine::ui::RectTransform& tip = ui::Node(ctx, "Tip", background, {0.08f, 0.55f}, {0.92f, 0.65f});
    ui::AddText(ctx, tip, "Shoot the gates to grow them before you fly through.", 52, engine::Color::White());

    screen.SetFirstLaunchObjects({&title.GetGameObject(), &subtitle.GetGameObject()});
    screen.SetOtherLaunchObjects({&tip.GetGameObject()});

    engine::ui::RectTransform& bar =
        ui::Node(ctx, "ProgressBar", background, {0.12f, 0.2f}, {0.88f, 0.2f}, {0, 0}, {0, 40});
    ui::AddImage(ctx, bar, ui::Hex("#334155"));
    engine::ui::RectTransform& fillArea = ui::Stretch(ctx, "Fill Area", bar);
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", fillArea);
    ui::AddImage(ctx, fill, ui::Hex("#4ADE80"));
    auto& slider = ctx.Add<engine::ui::Slider>(bar.GetGameObject());
    slider.SetInteractable(false);
    slider.SetTransition(engine::ui::Selectable::Transition::None);
    slider.SetFillRect(&fill);
    slider.SetValueWithoutNotify(0);
    screen.SetProgressFill(&slider);

    engine::ui::RectTransform& label = ui::Node(ctx, "Label", background, {0, 0.12f}, {1, 0.18f});
    auto& text = ui::AddText(ctx, label, "", 48, engine::Color::White());
    screen.SetLoadingLabel(&text);
}

}  // namespace content
