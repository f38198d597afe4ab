// A test host of the carousel: five numbered panels in a clipped viewport, drawn mid-snap from the
// first panel to the second.
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/UI/Helpers/ScrollSnap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ui = content::ui;

// Builds a small canvas by hand, hands its five panels to a ScrollSnap and compares the picture
// taken on the way to the second panel with the golden. The order matters: components are added
// first, links are resolved, everything is activated, and only then is the snap set up and sent
// off. Where offscreen drawing is not available the test is skipped and does not fail.
TEST(CarouselGolden, FivePanelsMidSnapMatchTheGolden) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 3,
        [](engine::Engine&) {
            content::RegisterAll();
            engine::BuildContext ctx;
            engine::GameObject& root = ctx.Create("CarouselHost");
            engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
            engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
            ui::AddImage(ctx, background, ui::Hex("#0F172A"));
            // The anchors give the viewport 80 percent of the background's width and 30 percent of
            // its height, centred both ways.
            engine::ui::RectTransform& viewport =
                ui::Node(ctx, "Viewport", background, {0.1f, 0.35f}, {0.9f, 0.65f});
            ui::AddImage(ctx, viewport, ui::Hex("#111827"));
            viewport.GetGameObject().AddComponent<engine::ui::RectMask2D>();
            engine::ui::RectTransform& content = ui::Node(ctx, "Content", viewport, {0, 0.5f}, {0, 0.5f});
            const char* colors[5] = {"#3A7BFF", "#FFB020", "#4ADE80", "#F87171", "#A78BFA"};
            for (int i = 0; i < 5; ++i) {
                // The panels all start at the same place with a size of 100 by 100; the snap is
                // told to use 360 by 360 below.
                engine::ui::RectTransform& panel =
                    ui::Node(ctx, "Panel" + std::to_string(i), content, {0, 0.5f}, {0, 0.5f}, {}, {100, 100});
                ui::AddImage(ctx, panel, ui::Hex(colors[i]));
                // Labels count from one and indices from zero, so GoToPanel(1) heads for the panel
                // that reads 2.
                ui::AddText(ctx, ui::Stretch(ctx, "Number", panel), std::to_string(i + 1), 120,
                            ui::Hex(ui::look::kText));
            }
            auto& scroll = viewport.GetGameObject().AddComponent<engine::ui::ScrollRect>();
            scroll.SetContent(&content);
            auto& snap = viewport.GetGameObject().AddComponent<fendrel::ScrollSnap>();
            // Panels narrower than the viewport, so that the neighbours show beside the centre.
            snap.SizeControlMode = fendrel::SizeControl::Manual;
            snap.Size = {360, 360};
            ctx.ResolveLinks();
            ctx.ActivateAll();
            snap.Setup();
            snap.GoToPanel(1);
            // The callback has no services of its own to keep alive while drawing, so it returns
            // an empty pointer.
            return std::shared_ptr<void>();
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "carousel_mid_snap"));
}

}  // namespace
