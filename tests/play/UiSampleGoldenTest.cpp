// The content's UI look drawn by the GL renderer on llvmpipe and compared with a committed image:
// a panel, the three button kinds, white and warning texts at 36, 48 and 64 px, a segment bar, the
// six item glyphs in their tints as texts, and below them the icons authored in the shipped settings
// (items; box, stats, an upgrade and the three chapters) drawn by images from the UI font. The
// views of later screens are built from these parts.
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/LootSystem/LootBox.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/support/ShippedContent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;
using engine::Vector2;

// A row of authored icons, each in a square cell.
void IconRow(engine::BuildContext& ctx, engine::ui::RectTransform& panel, float top,
             const std::vector<const engine::ui::Sprite*>& icons) {
    // The row spans 0.06 to 0.94 of the panel's width, shared equally: six icons get cells of
    // about 0.147, seven about 0.126. An empty list draws nothing, as the loop never runs.
    const float cell = 0.88f / static_cast<float>(icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        // Ends this row at the first missing icon and fails the test with its index; the rest of
        // the sample is still built.
        ASSERT_NE(icons[i], nullptr) << "icon " << i;
        const float from = 0.06f + cell * static_cast<float>(i);
        // Anchors are fractions of each side, so equal fractions would not look square. The factor
        // takes the panel as 920 wide and 1690 high: with six icons the width is 0.132 and the
        // height 0.0719, about 121 units each.
        const float height = cell * 0.9f * 920.0f / 1690.0f;  // square on the 540 x 960 screen
        // The icon fills 0.9 of its cell, and the remaining tenth is the gap to the next one.
        ui::AddIcon(ctx, ui::Node(ctx, "Icon", panel, {from, top - height}, {from + cell * 0.9f, top}),
                    icons[i]);
    }
}

void BuildSample(engine::BuildContext& ctx, engine::Assets& assets) {
    engine::GameObject& root = ctx.Create("Sample");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    engine::ui::RectTransform& panel =
        ui::AddPanel(ctx, ui::Node(ctx, "Frame", background, {0.06f, 0.04f}, {0.94f, 0.96f}));

    const char* colors[2] = {ui::look::kText, ui::look::kWarning};
    const int sizes[3] = {64, 48, 36};
    // A cursor running down the panel, where 1 is the top edge. Each block hangs from it and then
    // lowers it, so changing one block's step moves everything below it and with it the golden
    // image.
    float top = 0.97f;
    for (int c = 0; c < 2; ++c) {
        for (int size : sizes) {
            // One and a half times the font size, as a fraction of the panel's height: 64 px gives
            // 96 / 1690, about 0.057, and the cursor drops by that plus a gap of 0.01.
            const float height = static_cast<float>(size) * 1.5f / 1690.0f;
            engine::ui::RectTransform& row =
                ui::Node(ctx, "Text", panel, {0.05f, top - height}, {0.95f, top});
            ui::AddText(ctx, row,
                        std::string(c == 0 ? "Text" : "Warning") + " " + std::to_string(size) + " px", size,
                        ui::Hex(colors[c]), engine::ui::TextAnchor::MiddleLeft);
            top -= height + 0.01f;
        }
    }
    const struct {
        const char* label;
        ui::ButtonKind kind;
    } buttons[3] = {{"PLAY", ui::ButtonKind::Primary},
                    {"UPGRADE", ui::ButtonKind::Secondary},
                    {"LOCKED", ui::ButtonKind::Disabled}};
    top -= 0.02f;
    // Each button is 0.075 high and the cursor drops 0.095, which leaves a gap of 0.02.
    for (const auto& b : buttons) {
        engine::ui::RectTransform& node = ui::Node(ctx, b.label, panel, {0.15f, top - 0.075f}, {0.85f, top});
        ui::AddButton(ctx, node, b.label, b.kind, 56);
        top -= 0.095f;
    }
    ui::AddSegmentBar(ctx, ui::Node(ctx, "Segments", panel, {0.1f, top - 0.035f}, {0.9f, top}), 6, 3);
    top -= 0.07f;

    const struct {
        const char* glyph;
        const char* tint;
        const char* badge;
    } glyphs[6] = {{"\u25CF", "#FFC83D", nullptr},   {"\u25C6", "#3DE0FF", nullptr},
                   {"\u2708", "#FFFFFF", "#4ADE80"}, {"\u2708", "#FFFFFF", "#5B8CFF"},
                   {"\u2605", "#FFFFFF", "#F472B6"}, {"\u2605", "#FFFFFF", "#B26BFF"}};
    // Six glyphs at a pitch of 0.15, each 0.13 wide, so the last one runs from 0.81 to 0.94.
    for (int i = 0; i < 6; ++i) {
        const float from = 0.06f + 0.15f * static_cast<float>(i);
        engine::ui::RectTransform& icon =
            ui::Node(ctx, "Glyph", panel, {from, top - 0.07f}, {from + 0.13f, top});
        // A null badge, as on the first two glyphs, is passed on as a null pointer, and the
        // default colour made here only fills the variable. The local lives until the call
        // returns.
        const engine::Color badge = glyphs[i].badge ? ui::Hex(glyphs[i].badge) : engine::Color{};
        ui::AddGlyphIcon(ctx, icon, glyphs[i].glyph, ui::Hex(glyphs[i].tint),
                         glyphs[i].badge ? &badge : nullptr, 84);
    }
    top -= 0.085f;

    std::vector<const engine::ui::Sprite*> items;
    for (const char* key : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                            "item_card_skill_unlock", "item_card_skill"}) {
        items.push_back(assets.Load<fendrel::InventoryItem>(key)->Icon());
    }
    IconRow(ctx, panel, top, items);
    top -= 0.09f;
    // With the three chapters added this row holds seven icons, so they come out slightly smaller
    // than the six above.
    std::vector<const engine::ui::Sprite*> others = {
        assets.Load<fendrel::LootBox>("box_supply")->Icon(),
        assets.Load<fendrel::StatSettings>("stat_damage")->Icon(),
        assets.Load<fendrel::StatSettings>("stat_fire_rate")->Icon(),
        assets.Load<fendrel::GameUpgradeSettings>("gu_count")->Icon()};
    for (const char* chapter : {"chapter_1", "chapter_2", "chapter_3"}) {
        // A chapter is shown by its first mission's icon, so each of these chapters needs at least
        // one mission.
        others.push_back(assets.Load<fendrel::ChapterSettings>(chapter)->Missions().front()->Icon());
    }
    IconRow(ctx, panel, top, others);
}

TEST(UiSampleGolden, TheContentLookMatchesTheGolden) {
    engine::Image image;
    // The callback builds the scene in the engine it is given, and the image is filled only when
    // drawing succeeds. Without GL the test is skipped, not failed.
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 1,
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            assets.Open(fendreltest::kShippedContent.string());
            engine::BuildContext ctx;
            BuildSample(ctx, assets);
            // Done once the whole tree exists, with activation last, so objects become active only
            // after their links have been resolved.
            ctx.ResolveLinks();
            ctx.ActivateAll();
            // The scene needs nothing kept alive beyond the engine, so the callback hands back an
            // empty pointer.
            return std::shared_ptr<void>();
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "ui_sample"));
}

}  // namespace
