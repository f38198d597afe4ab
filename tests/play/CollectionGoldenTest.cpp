// The collection views hosted in a test scene (their screens come later), drawn by the GL renderer
// and compared with committed images: the aircraft list on a fresh save.
#include "tests/play/CollectionScene.h"
#include "tests/play/GoldenSupport.h"
#include "tests/play/ShippedMetaGame.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillSelectionView.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/play/StageSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

namespace ui = content::ui;
using playtest::BuildListScreen;
using playtest::FreshSave;
using playtest::ListScreen;

// Draws a list view on a fresh save: `make` adds the view to the screen's frame, and the view is
// initialised once the screen is active.
template <class TView, class Make, class Init>
void ExpectListMatches(const std::string& golden, Make make, Init init) {
    // Filled by DrawOffscreen through a reference, and compared only when that call reports that
    // it drew.
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 2,
        [&](engine::Engine& engine) {
            // Holds the save, the inventory and the other services the view is given. It is made
            // before any of the interface, so they exist when the view asks for them.
            auto state = std::make_shared<FreshSave>(engine);
            engine::BuildContext ctx;
            const ListScreen screen = BuildListScreen(ctx);
            // The view is added while the screen is still being built, so that the link and
            // activation steps below include it. Initialising it is left until after them.
            TView& view = make(ctx, screen);
            ctx.ResolveLinks();
            ctx.ActivateAll();
            init(view, *state);
            // Returning the state hands its ownership to the drawing code, so the services outlive
            // this callback. As a shared_ptr to void it hides the type but still destroys a
            // FreshSave properly.
            return std::shared_ptr<void>(state);
        },
        image);
    if (!drawn) {
        // A skip leaves only this helper, which is enough because each test makes the call its
        // last statement.
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, golden));
}

TEST(CollectionGolden, TheAircraftListOnAFreshSave) {
    // Only the view type is spelled out; the types of the two lambdas are deduced. The first must
    // return a reference, hence its explicit return type.
    ExpectListMatches<fendrel::AircraftSelectionView>(
        "aircraft_list",
        [](engine::BuildContext& ctx, const ListScreen& screen) -> fendrel::AircraftSelectionView& {
            auto& view = ctx.Add<fendrel::AircraftSelectionView>(screen.frame->GetGameObject());
            // The list receives its containers and its tile prefab here, before activation; the
            // services follow in Initialize.
            view.SetParts({.contentRect = screen.content,
                           .unlockedContentRect = screen.unlocked,
                           .lockedContentRect = screen.locked,
                           .aircraftViewButton = &content::AircraftTilePrefab()});
            return view;
        },
        [](fendrel::AircraftSelectionView& view, FreshSave& state) {
            view.Initialize(state.uiManager, *state.aircraft, state.save, *state.inventory, nullptr);
        });
}

TEST(CollectionGolden, TheSkillListOnAFreshSave) {
    ExpectListMatches<fendrel::SkillSelectionView>(
        "skill_list",
        [](engine::BuildContext& ctx, const ListScreen& screen) -> fendrel::SkillSelectionView& {
            auto& view = ctx.Add<fendrel::SkillSelectionView>(screen.frame->GetGameObject());
            view.SetParts({.contentRect = screen.content,
                           .unlockedContentRect = screen.unlocked,
                           .lockedContentRect = screen.locked,
                           .skillViewButton = &content::SkillTilePrefab()});
            return view;
        },
        [](fendrel::SkillSelectionView& view, FreshSave& state) {
            // Takes the skills container where the aircraft list takes the aircraft one; the other
            // services come from the same state.
            view.Initialize(state.uiManager, *state.skills, state.save, *state.inventory, nullptr);
        });
}

// Draws a details template filling a pop-up's frame on a fresh save, initialised by `init` once
// the pop-up is active.
template <class TView, class Init>
void ExpectDetailsMatch(const std::string& golden, const engine::Prefab& details, Init init) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 3,
        [&](engine::Engine& engine) {
            // Holds a fresh save together with a stage, since the aircraft details also need
            // something to render the model.
            auto state = std::make_shared<playtest::DetailsScene>(engine);
            engine::BuildContext ctx;
            // Returns the object made from the details template inside the pop-up. It has to carry
            // the view itself, because the result of GetComponent is dereferenced below.
            engine::GameObject& made = playtest::BuildPopUp(ctx, details);
            ctx.ResolveLinks();
            ctx.ActivateAll();
            init(*made.GetComponent<TView>(), *state);
            // Keeps both the save and the stage alive after the callback has returned.
            return std::shared_ptr<void>(state);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, golden));
}

TEST(CollectionGolden, PipitsDetailsOnAFreshSave) {
    ExpectDetailsMatch<fendrel::AircraftDetailsView>(
        "aircraft_details", content::AircraftDetailsPrefab(),
        [](fendrel::AircraftDetailsView& view, playtest::DetailsScene& scene) {
            FreshSave& state = scene.save;
            // The selection is made first because Initialize is not told which aircraft to show;
            // it is given only the container that holds the selection.
            state.aircraft->SetSelectedAircraft("plane_pipit");
            view.Initialize(state.uiManager, *state.aircraft, state.save, *state.inventory,
                            *scene.stage.render);
        });
}

TEST(CollectionGolden, TailwindsDetailsOnAFreshSave) {
    ExpectDetailsMatch<fendrel::SkillDetailsView>(
        "skill_details", content::SkillDetailsPrefab(),
        [](fendrel::SkillDetailsView& view, playtest::DetailsScene& scene) {
            FreshSave& state = scene.save;
            // As with the aircraft, the choice travels through the container and must be made
            // before the view is initialised.
            state.skills->SetSelectedSkill("skill_tailwind");
            view.Initialize(state.uiManager, *state.skills, state.save, *state.inventory);
        });
}

TEST(CollectionGolden, FourSlotsWithTwoPairsOfItems) {
    engine::Image image;
    const bool drawn = playtest::DrawOffscreen(
        540, 960, 30,
        [](engine::Engine& engine) {
            auto state = std::make_shared<FreshSave>(engine);
            engine::BuildContext ctx;
            engine::GameObject& root = ctx.Create("PitStop");
            engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), 0);
            engine::ui::RectTransform& background = ui::Stretch(ctx, "Background", canvas.GetTransform());
            ui::AddImage(ctx, background, ui::Hex("#0F172A"));
            std::vector<fendrel::SkillSlotView*> slots;
            for (int i = 0; i < 4; ++i) {
                // The cells start at 0.04, 0.28, 0.52 and 0.76 of the width and are 0.2 wide. That
                // leaves gaps of 0.04, and the last one ends at 0.96, so both margins match.
                const float from = 0.04f + 0.24f * static_cast<float>(i);
                engine::ui::RectTransform& cell =
                    ui::Node(ctx, "Cell", background, {from, 0.45f}, {from + 0.2f, 0.55f});
                // The nested prefab brings its own rectangle. Anchors from 0 to 1 with no size
                // difference make it fill its cell, whatever size it was built with.
                engine::GameObject& slot = ctx.Nest(content::SkillSlotPrefab(), &cell);
                auto& rect = static_cast<engine::ui::RectTransform&>(slot.GetTransform());
                rect.SetAnchorMin({0, 0});
                rect.SetAnchorMax({1, 1});
                rect.SetSizeDelta({0, 0});
                // Collected from left to right, so an index here is also the position of the slot
                // in the picture.
                slots.push_back(slot.GetComponent<fendrel::SkillSlotView>());
            }
            ctx.ResolveLinks();
            ctx.ActivateAll();
            engine::Assets& assets = engine.Service<engine::Assets>();
            const struct {
                const char* key;
                int level;
            } items[4] = {
                {"skill_tailwind", 3}, {"skill_tailwind", 3}, {"skill_needle", 7}, {"skill_needle", 7}};
            // Items are added only once the slots are linked and active. Equal entries stand side
            // by side: slots 0 and 1 hold Tailwind at level 3, slots 2 and 3 hold Needle at level
            // 7, which gives the two pairs.
            for (int i = 0; i < 4; ++i) {
                auto& item = *content::SkillItemPrefab()
                                  .InstantiateWithoutInjection()
                                  .GetComponent<fendrel::SkillItemView>();
                // The item gets its settings and level before it is placed, so the slot never
                // receives an empty one. The key must name existing settings, as the loaded
                // pointer is dereferenced at once.
                item.Initialize(&background, *assets.Load<fendrel::SkillSettings>(items[i].key),
                                items[i].level);
                slots[static_cast<size_t>(i)]->Place(item);
            }
            // The state is not used by name in this scene, but it is returned all the same so that
            // what it set up lasts through the drawing.
            return std::shared_ptr<void>(state);
        },
        image);
    if (!drawn) {
        GTEST_SKIP() << "no GL here";
    }
    EXPECT_TRUE(playtest::MatchesGolden(image, "skill_slots"));
}

}  // namespace
