// The loot views hosted in a test scene (their pop-ups come later), drawn by the GL renderer and
// compared with committed images: a box's pips with two lit, over the rows of a win.
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;

engine::ui::RectTransform& Fill(engine::GameObject& go) {
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

TEST(LootGolden, FourPipsWithTwoLitOverTheRowsOfAWin) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 2,
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            assets.Open(fendreltest::kShippedContent.string());
            engine::BuildContext ctx;
            engine::GameObject& root = ctx.Create("LootPopUp");
            engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
            engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
            ui::AddImage(ctx, background, ui::Hex("#0F172A"));

            std::vector<fendrel::LootRarityProgressView*> pips;
            for (int i = 0; i < 4; ++i) {
                const float from = 0.26f + 0.13f * static_cast<float>(i);
                engine::ui::RectTransform& cell =
                    ui::Node(ctx, "Pip", background, {from, 0.80f}, {from + 0.07f, 0.84f});
                engine::GameObject& pip = ctx.Nest(content::LootPipPrefab(), &cell);
                Fill(pip);
                pips.push_back(pip.GetComponent<fendrel::LootRarityProgressView>());
            }

            engine::ui::RectTransform& frame =
                ui::Node(ctx, "Rows", background, {0.15f, 0.1f}, {0.85f, 0.72f});
            engine::ui::RectTransform& column = ui::Node(ctx, "Column", frame, {0, 1}, {1, 1});
            column.SetPivot({0.5f, 1.0f});
            auto& layout = ctx.Add<engine::ui::VerticalLayoutGroup>(column.GetGameObject());
            layout.SetSpacing(20);
            layout.SetChildControlHeight(true);
            layout.SetChildControlWidth(true);
            layout.SetChildForceExpandHeight(false);
            ctx.Add<engine::ui::ContentSizeFitter>(column.GetGameObject())
                .SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
            const struct {
                const char* key;
                int amount;
            } rewards[4] = {
                {"item_card_skill_unlock", 11}, {"item_gem", 5}, {"item_card_plane", 8}, {"item_coin", 120}};
            std::vector<fendrel::LootItemView*> rows;
            for (int i = 0; i < 4; ++i) {
                rows.push_back(
                    ctx.Nest(content::LootRowPrefab(), &column).GetComponent<fendrel::LootItemView>());
            }
            ctx.ResolveLinks();
            ctx.ActivateAll();
            pips[0]->Activate();
            pips[1]->Activate();
            for (int i = 0; i < 4; ++i) {
                fendrel::LootItemView& row = *rows[static_cast<size_t>(i)];
                row.Initialize(fendrel::LootEntry(assets.Load<fendrel::InventoryItem>(rewards[i].key),
                                                  fendrel::Rarity{}, rewards[i].amount));
                // The fade-in is the rows' own test; the golden shows where it ends.
                row.GetParts().canvasGroup.Get()->SetAlpha(1.0f);
            }
            return std::shared_ptr<void>();
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "loot_pips_and_rows"));
}

}  // namespace
