// The loot views hosted in test scenes (their pop-up and screens come later), drawn by the GL
// renderer and compared with committed images: the loot box with two of its four pips lit, and the
// rows of a win built by the result rows' container.
#include "tests/play/CollectionScene.h"
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemsContainerView.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/game/UI/Support/LootTestSupport.h"
#include "tests/play/StageSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;

// Draws two loot views offscreen and compares each picture with a stored image. Each test passes a
// callback that opens the shipped content, builds a canvas with a plain backdrop, adds the view
// under test, and then resolves links, activates the objects and initialises the view, in that
// order. The callback returns its scene struct as a shared pointer, which carries the helpers the
// views were given beyond the callback's own scope. Where no GL is available the test is skipped,
// not failed.
engine::ui::RectTransform& Fill(engine::GameObject& go) {
    // The cast is unchecked, so the object must already carry a RectTransform, as the UI prefab
    // nested below does.
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    // Anchors on the parent's two corners and a zero size delta make the rectangle as large as its
    // parent, whatever size the prefab was built with.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// Makes a root object with a screen canvas and a stretched, coloured background, and returns the
// background rather than the canvas. Callers parent their nodes to it, so the content is drawn
// over the colour.
engine::ui::RectTransform& Backdrop(engine::BuildContext& ctx, const char* name) {
    engine::GameObject& root = ctx.Create(name);
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    return background;
}

// The skip macro returns from this helper only, not from the calling test, so a test should do
// nothing after calling it.
void ExpectDrawn(const std::function<std::shared_ptr<void>(engine::Engine&)>& scene, const char* golden) {
    engine::Image image;
    if (!playtest::DrawOffscreen(540, 960, 3, scene, image)) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, golden));
}

// The box pop-up's parts: the box render over its four pips.
struct BoxScene {
    // The box view is initialised with the host's render and with this sound object, so both live
    // in the shared struct and not as locals of the callback.
    playtest::StageHost host;
    uitest::TimedSfx sfx;
};

TEST(LootGolden, TheBoxWithTwoOfItsFourPipsLit) {
    ExpectDrawn(
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            assets.Open(fendreltest::kShippedContent.string());
            auto scene = std::make_shared<BoxScene>();
            // Has to come before the box is initialised, which dereferences the host's render.
            scene->host.Build(assets, {"model_lootbox"});
            engine::BuildContext ctx;
            engine::ui::RectTransform& background = Backdrop(ctx, "LootPopUp");
            // The render keeps the screen's shape, as its texture does.
            engine::ui::RectTransform& stage = ui::Node(ctx, "Box", background, {0.0f, 0.3f}, {1.0f, 0.95f});
            ctx.Add<engine::ui::AspectRatioFitter>(stage.GetGameObject());
            auto& image = ctx.Add<engine::ui::RawImage>(stage.GetGameObject());
            auto& box = ctx.Add<fendrel::LootBoxView>(stage.GetGameObject());
            // Parts left out of the braces keep their default values.
            box.SetParts({.rawImage = &image, .boxReference = engine::AssetReference("model_lootbox")});

            std::vector<fendrel::LootRarityProgressView*> pips;
            for (int i = 0; i < 4; ++i) {
                // Cells are 0.07 of the width wide and start 0.13 apart, leaving gaps of 0.06: the
                // first spans 0.26 to 0.33 and the fourth 0.65 to 0.72.
                const float from = 0.26f + 0.13f * static_cast<float>(i);
                engine::ui::RectTransform& cell =
                    ui::Node(ctx, "Pip", background, {from, 0.2f}, {from + 0.07f, 0.24f});
                // The pip is nested in its own cell and then stretched over it, so the cell alone
                // decides where it sits and how big it is.
                engine::GameObject& pip = ctx.Nest(content::LootPipPrefab(), &cell);
                Fill(pip);
                pips.push_back(pip.GetComponent<fendrel::LootRarityProgressView>());
            }
            ctx.ResolveLinks();
            ctx.ActivateAll();
            box.Initialize(*scene->host.render, scene->sfx);
            // Checked straight after Initialize with no frame run between, so the render has to be
            // ready at once and not a frame later.
            EXPECT_TRUE(box.IsRenderReady());
            EXPECT_NE(box.Animator(), nullptr);
            // Only the first two are activated; the others stay as the prefab leaves them, so the
            // image shows both states side by side.
            pips[0]->Activate();
            pips[1]->Activate();
            // Converting to a void pointer keeps the original deleter, so the scene struct is
            // still destroyed properly when the last owner lets go.
            return std::shared_ptr<void>(scene);
        },
        "loot_box");
}

// A won second mission of chapter 1 on a fresh save: its rewards, then the run's coins and gems.
struct WinScene {
    fendreltest::MemorySaveLoadService save;
    // Must stay declared above the loot manager, whose initialiser names it, since members are
    // initialised in declaration order. It starts null and is set in the test once the component
    // exists.
    fendrel::Inventory* inventory = nullptr;
    uitest::RecordingUIManager uiManager;
    uitest::CreditingLootManager loot{inventory};
    uitest::IncomeStats stats;
    uitest::OneMission chapters;
};

TEST(LootGolden, TheRowsOfAWin) {
    ExpectDrawn(
        [](engine::Engine& engine) {
            content::RegisterAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            assets.Open(fendreltest::kShippedContent.string());
            auto scene = std::make_shared<WinScene>();
            std::vector<fendrel::InventorySlot> slots;
            // The list order becomes the slot order, with coins in slot 0 and gems in slot 1.
            for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                                   "item_card_skill_unlock", "item_card_skill"}) {
                slots.emplace_back(assets.Load<fendrel::InventoryItem>(id));
            }
            scene->inventory = &engine::GameObject::Create("Inventory").AddComponent<fendrel::Inventory>();
            // The id, the slots and the save service are all given before Initialize, so the
            // inventory starts up with its full setup.
            scene->inventory->SetInventoryId("main");
            scene->inventory->SetSlots(std::move(slots));
            scene->inventory->Construct(scene->save);
            scene->inventory->Initialize();
            // Missions are indexed from 0 here, so 1 picks the second.
            scene->chapters.mission = assets.Load<fendrel::ChapterSettings>("chapter_1")->Missions().at(1);
            scene->stats.income = 1.3f;
            // Kept in a variable because the same item is used twice: as the collected coins and
            // as the container's coin item, which therefore refer to one object.
            const fendrel::InventoryItem* coin = assets.Load<fendrel::InventoryItem>("item_coin");
            scene->loot.collected = {
                {coin, fendrel::Rarity::Common, 150},
                {assets.Load<fendrel::InventoryItem>("item_gem"), fendrel::Rarity::Common, 2}};

            engine::BuildContext ctx;
            engine::ui::RectTransform& background = Backdrop(ctx, "WinScreen");
            engine::ui::RectTransform& frame =
                ui::Node(ctx, "Rows", background, {0.15f, 0.1f}, {0.85f, 0.9f});
            engine::ui::RectTransform& column = playtest::Column(ctx, "Column", frame);
            auto& rows = ctx.Add<fendrel::LootItemsContainerView>(frame.GetGameObject());
            // The column inside the frame is given as the content, and the row prefab is passed by
            // address, so the container makes the rows itself and the test places none.
            rows.SetParts(
                {.content = &column, .lootItemViewPrefab = &content::LootRowPrefab(), .coinItem = coin});
            ctx.ResolveLinks();
            ctx.ActivateAll();
            rows.Initialize(scene->uiManager, scene->loot, scene->stats, scene->chapters, true);
            // The rows fade in one after the other on game time; the golden shows where that ends.
            for (int i = 0; i < 120; ++i) {
                // 120 frames of 1/60 s advance the game by two seconds before the picture is
                // taken. If the fades are made longer or more rows are added, this count may have
                // to grow, or the image will catch rows half faded.
                engine.Frame(1.0f / 60.0f);
            }
            return std::shared_ptr<void>(scene);
        },
        "win_rows");
}

}  // namespace
