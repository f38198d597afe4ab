#pragma once
// The collection views' test scene on the shipped content: a fresh save's main inventory, aircraft
// and skill collections, and a list screen with the content column and its unlocked and locked
// groups.
#include "content/ContentLibrary.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/play/ShippedMetaGame.h"
#include "tests/play/StageSupport.h"
#include "tests/support/ShippedContent.h"

#include <string>
#include <vector>

namespace playtest {

namespace ui = content::ui;

// A fresh save's collection: the main inventory and the aircraft collection on the shipped content.
struct FreshSave {
    fendreltest::MemorySaveLoadService save;
    uitest::RecordingUIManager uiManager;
    fendrel::Inventory* inventory = nullptr;
    fendrel::AircraftInitializer* aircraft = nullptr;
    fendrel::SkillInitializer* skills = nullptr;
    engine::Random random{1};

    explicit FreshSave(engine::Engine& engine) {
        inventory = &OpenShippedMainInventory(engine, save);
        engine::Assets& assets = engine.Service<engine::Assets>();
        engine::GameObject& go = engine::GameObject::Create("Aircraft", nullptr, false);
        aircraft = &go.AddComponent<fendrel::AircraftInitializer>();
        aircraft->SetAircraftSettingsContainer(
            assets.Load<fendrel::AircraftSettingsContainer>("aircraft_main"));
        aircraft->Construct(save, *inventory);
        go.SetActive(true);
        skills = &ShippedSkills(engine, save, *inventory, random);
    }
};

inline engine::ui::RectTransform& Column(engine::BuildContext& ctx, std::string name,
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

// A list screen: the three columns of a list view, the view made by `make` on the frame.
struct ListScreen {
    engine::ui::RectTransform* frame;
    engine::ui::RectTransform* content;
    engine::ui::RectTransform* unlocked;
    engine::ui::RectTransform* locked;
};

inline ListScreen BuildListScreen(engine::BuildContext& ctx) {
    engine::GameObject& root = ctx.Create("ListScreen");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    engine::ui::RectTransform& frame = ui::Node(ctx, "Frame", background, {0.05f, 0.03f}, {0.95f, 0.97f});
    engine::ui::RectTransform& content = Column(ctx, "Content", frame);
    engine::ui::RectTransform& unlocked = Column(ctx, "Unlocked", content);
    engine::ui::RectTransform& locked = Column(ctx, "Locked", content);
    return {&frame, &content, &unlocked, &locked};
}

// A fresh save with the object renderer serving the aircraft models, for the details views.
struct DetailsScene {
    explicit DetailsScene(engine::Engine& engine) : save(engine) {
        stage.Build(engine.Service<engine::Assets>(), {"tmpl_plane_pipit"});
    }
    FreshSave save;
    playtest::StageHost stage;
};

// A pop-up's frame over a backdrop, with `details` made to fill it.
inline engine::GameObject& BuildPopUp(engine::BuildContext& ctx, const engine::Prefab& details) {
    engine::GameObject& root = ctx.Create("PopUp");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 1);
    engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
    ui::AddImage(ctx, background, ui::Hex("#0F172A"));
    engine::ui::RectTransform& frame = ui::Node(ctx, "Frame", background, {0.04f, 0.03f}, {0.96f, 0.97f});
    engine::GameObject& made = ctx.Nest(details, &frame);
    auto& rect = static_cast<engine::ui::RectTransform&>(made.GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return made;
}

}  // namespace playtest
