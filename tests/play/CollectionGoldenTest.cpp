// The collection views hosted in a test scene (their screens come later), drawn by the GL renderer
// and compared with committed images: the aircraft list on a fresh save.
#include "tests/play/GoldenSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;

// A fresh save's collection: the main inventory and the aircraft collection on the shipped content.
struct FreshSave {
    fendreltest::MemorySaveLoadService save;
    uitest::RecordingUIManager uiManager;
    fendrel::Inventory* inventory = nullptr;
    fendrel::AircraftInitializer* aircraft = nullptr;

    explicit FreshSave(engine::Engine& engine) {
        content::RegisterAll();
        engine::Assets& assets = engine.Service<engine::Assets>();
        assets.Open(fendreltest::kShippedContent.string());
        std::vector<fendrel::InventorySlot> slots;
        for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                               "item_card_skill_unlock", "item_card_skill"}) {
            slots.emplace_back(assets.Load<fendrel::InventoryItem>(id));
        }
        inventory = &engine::GameObject::Create("Inventory").AddComponent<fendrel::Inventory>();
        inventory->SetInventoryId("main");
        inventory->SetSlots(std::move(slots));
        inventory->Construct(save);
        inventory->Initialize();
        engine::GameObject& go = engine::GameObject::Create("Aircraft", nullptr, false);
        aircraft = &go.AddComponent<fendrel::AircraftInitializer>();
        aircraft->SetAircraftSettingsContainer(
            assets.Load<fendrel::AircraftSettingsContainer>("aircraft_main"));
        aircraft->Construct(save, *inventory);
        go.SetActive(true);
    }
};

engine::ui::RectTransform& Column(engine::BuildContext& ctx, std::string name,
                                  engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& node = ui::Node(ctx, std::move(name), parent, {0, 1}, {1, 1});
    node.SetPivot({0.5f, 1.0f});
    auto& layout = ctx.Add<engine::ui::VerticalLayoutGroup>(node.GetGameObject());
    layout.SetSpacing(24);
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandHeight(false);
    auto& fitter = ctx.Add<engine::ui::ContentSizeFitter>(node.GetGameObject());
    fitter.SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    return node;
}

TEST(CollectionGolden, TheAircraftListOnAFreshSave) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 2,
        [](engine::Engine& engine) {
            auto state = std::make_shared<FreshSave>(engine);
            engine::BuildContext ctx;
            engine::GameObject& root = ctx.Create("AircraftScreen");
            engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
            engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
            ui::AddImage(ctx, background, ui::Hex("#0F172A"));
            engine::ui::RectTransform& frame =
                ui::Node(ctx, "Frame", background, {0.05f, 0.03f}, {0.95f, 0.97f});
            engine::ui::RectTransform& content = Column(ctx, "Content", frame);
            engine::ui::RectTransform& unlocked = Column(ctx, "Unlocked", content);
            engine::ui::RectTransform& locked = Column(ctx, "Locked", content);
            auto& view = ctx.Add<fendrel::AircraftSelectionView>(frame.GetGameObject());
            view.SetParts({.contentRect = &content,
                           .unlockedContentRect = &unlocked,
                           .lockedContentRect = &locked,
                           .aircraftViewButton = &content::AircraftTilePrefab()});
            ctx.ResolveLinks();
            ctx.ActivateAll();
            view.Initialize(state->uiManager, *state->aircraft, state->save, *state->inventory, nullptr);
            return std::shared_ptr<void>(state);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "aircraft_list"));
}

}  // namespace
