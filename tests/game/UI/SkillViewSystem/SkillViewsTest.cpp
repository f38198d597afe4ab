/*
 * Checks that skill tiles, the tile list and the details view show what the saved skill data says.
 * Each test calls Author(), which writes four skills to the fixture's content, opens the save and
 * makes a real SkillInitializer; the views are then built from bare parts and initialized against
 * it. Taps go through the views to the recording UI manager and haptics, while item amounts go in
 * through the fixture's inventory slots. Seven made-up rarities give each colour a known number,
 * so a colour check also tells which rarity was picked.
 */
#include "engine/core/Log.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/SkillsData/SkillDatas.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillSelectionView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"
#include "tests/game/Game/SkillSystem/SkillTestContent.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::Shown;
using uitest::UiObject;
using uitest::UiPart;

// Rarity r has colour #r00000 and the gradient #00r000 to #0000r0 (r = 1 .. 7, as hex digits).
engine::Color Top(int r) {
    // A doubled hex digit is worth 17 times the digit: for r = 3 the green byte is 0x33 = 51, and
    // 51 / 255 gives 0.2. This is the first stop of the gradient, which the tests compare with
    // From().
    return engine::Color(0.0f, r * 17.0f / 255.0f, 0.0f, 1.0f);
}

// Builder behind tilePrefab. The root holds the tile and its tap button, and every other part sits
// on a child object, so each state can be switched by itself.
void BuildSkillTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& tile = ctx.Add<SkillViewButton>(root);
    engine::Transform* t = &root.GetTransform();
    // The return type is spelled out because a deduced one would drop the reference and return the
    // object by value.
    auto part = [&](const char* name) -> engine::GameObject& {
        return ctx.CreateWith<engine::ui::RectTransform>(name, t);
    };
    auto text = [&](const char* name) { return &ctx.Add<engine::ui::Text>(part(name)); };
    engine::GameObject& upgradeObject = part("upgrade");
    auto& upgrade = ctx.Add<SkillUpgradeButton>(upgradeObject);
    // The upgrade control gets just its button here; SkillDetails::Details() also sets its state
    // objects and maxed label.
    upgrade.SetParts({.button = &ctx.Add<engine::ui::Button>(upgradeObject)});
    engine::GameObject& background = part("background");
    ctx.Add<engine::ui::Image>(background);
    tile.SetParts({.skillOverviewPopUpReference = engine::AssetReference("popup_skill_overview"),
                   .button = &ctx.Add<engine::ui::Button>(root),
                   .backgroundGradient = &ctx.Add<engine::ui::GradientEffect>(background),
                   .title = text("title"),
                   .lockState = &part("lock"),
                   .lockLabel = text("lockLabel"),
                   .lockPriceLabel = text("lockPrice"),
                   .unlockingState = &part("unlocking"),
                   .unlockingLabel = text("unlockingLabel"),
                   .unlockingSlider = &ctx.Add<engine::ui::Slider>(part("slider")),
                   .progressState = &part("progress"),
                   .skillUpgradeButton = &upgrade,
                   .levelLabel = text("level")});
}

class SkillViews : public SkillFixture {
protected:
    // Runs before Author(), so the rarities are already among the settings when the skills are
    // loaded.
    SkillViews() {
        std::string rarities = R"({"$type": "RaritySettings", "_rarities": [)";
        const char* names[] = {"Common", "Rare", "SuperRare", "Epic", "Mythic", "Legendary", "Chromatic"};
        for (int r = 1; r <= 7; ++r) {
            const std::string d = std::to_string(r);
            // For r = 3 this adds Key SuperRare with Color #330000 and Gradient #003300 to
            // #000033. The comma goes before every entry but the first, which keeps the array
            // valid JSON.
            rarities += std::string(r > 1 ? "," : "") + R"({"Key": ")" + names[r - 1] +
                        R"(", "Value": {"Chance": 10, "Color": "#)" + d + d + R"(0000", "Gradient": ["#00)" +
                        d + d + R"(00", "#0000)" + d + d + R"("]}})";
        }
        AddSettings("rarities", rarities + "]}");
    }
    // T (unlocked), U (unlocking), L (locked), X (completely locked, though saved as unlocked).
    void Author() {
        // Between them the rows cover each tile state. X sets both flags on purpose, to show that
        // locked wins over unlocked.
        std::vector<SkillSpec> specs{{.id = "T", .order = 1, .unlocked = true},
                                     {.id = "U", .order = 2, .unlocking = true},
                                     {.id = "L", .order = 3},
                                     {.id = "X", .order = 4, .unlocked = true, .locked = true}};
        std::vector<std::string> keys;
        for (const SkillSpec& row : specs) {
            AddSettings(row.id, SkillJson(row));
            keys.push_back(row.id);
        }
        AddSettings("skills", ContainerJson(keys));
        // The settings are written before Open(), and the initializer comes after it because it
        // takes the save and dereferences the inventory.
        Open();
        skills = &Make<SkillInitializer>([&](SkillInitializer& s) {
            s.SetSkillsContainer(Load<SkillsContainer>("skills"));
            s.Construct(save, *inventory, &random);
        });
    }
    // Makes a new tile on every call, so a second call for the same id draws the data as it is
    // then. Nothing is injected, hence the services are handed over through Initialize(). Author()
    // must have run, since skills is null before it.
    SkillViewButton& Tile(const std::string& id) {
        SkillViewButton& tile = *tilePrefab.InstantiateWithoutInjection().GetComponent<SkillViewButton>();
        tile.Initialize(ui, *skills, skills->GetSkillData(id), *inventory, &haptics);
        return tile;
    }

    engine::Prefab tilePrefab{"tile_skill", &BuildSkillTile,
                              engine::RootTransform<engine::ui::RectTransform>{}};
    uitest::RecordingUIManager ui;
    uitest::CountingHaptics haptics;
    engine::Random random{7};
    SkillInitializer* skills = nullptr;
};

TEST_F(SkillViews, TileStatesFollowTheSavedFlagsAndACompletelyLockedSkillTakesNoTap) {
    Author();
    // Set before the tiles are made, so that Initialize() already draws level 3 and 2 unlock
    // cards.
    skills->GetSkillData("T")->Level = 3;
    skills->GetSkillData("U")->UnlockCards = 2;
    struct Case {
        std::string id;
        bool progress, unlocking, lock, price, interactable;
    };
    // The unlocking tile can be tapped as the unlocked one can. L and X both show the lock, but L
    // alone has a price and takes a tap.
    for (const Case& c : std::vector<Case>{{"T", true, false, false, false, true},
                                           {"U", false, true, false, false, true},
                                           {"L", false, false, true, true, true},
                                           {"X", false, false, true, false, false}}) {
        SCOPED_TRACE(c.id);
        SkillViewButton& tile = Tile(c.id);
        const SkillViewButton::Parts& parts = tile.GetParts();
        EXPECT_EQ(Shown(parts.progressState.Get()), c.progress);
        EXPECT_EQ(Shown(parts.unlockingState.Get()), c.unlocking);
        EXPECT_EQ(Shown(parts.lockState.Get()), c.lock);
        EXPECT_EQ(parts.button->Interactable(), c.interactable);
        // The price label is checked only where its parent is shown: Shown() reads an object's own
        // flag, so a label under a hidden parent may still count as shown.
        if (c.lock) {
            EXPECT_EQ(Shown(parts.lockPriceLabel.Get()), c.price);
            EXPECT_EQ(parts.lockLabel->GetText(), "Available soon");
        }
        // The recorder is shared by all the cases, so it is emptied to count this tap alone.
        ui.shown.clear();
        tile.OnClick();
        EXPECT_EQ(ui.shown.size(), c.interactable ? 1u : 0u);
        // X comes right after L, so a refused tap must leave L selected. The expected value
        // depends on this order of the cases.
        EXPECT_EQ(skills->SelectedSkillId(), c.interactable ? c.id : std::string("L"));
    }
    const SkillViewButton::Parts& t = Tile("T").GetParts();
    EXPECT_EQ(t.levelLabel->GetText(), "3");
    EXPECT_EQ(t.backgroundGradient->From(), Top(3));
    EXPECT_EQ(Tile("U").GetParts().unlockingLabel->GetText(), "2/10");
    // One for each accepted tap, on T, U and L. The tiles made after the loop are never tapped and
    // add nothing.
    EXPECT_EQ(haptics.played.size(), 3u);
}

TEST_F(SkillViews, ListFollowsTheCollectionOrderAndRegroupsOnUnlock) {
    Author();
    SkillSelectionView& list = UiPart<SkillSelectionView>(nullptr, "list");
    // UiObject() makes its objects with a RectTransform, so the cast from the base transform
    // succeeds.
    auto* unlocked = dynamic_cast<engine::ui::RectTransform*>(&UiObject(&list.GetTransform()).GetTransform());
    auto* locked = dynamic_cast<engine::ui::RectTransform*>(&UiObject(&list.GetTransform()).GetTransform());
    list.SetParts(
        {.unlockedContentRect = unlocked, .lockedContentRect = locked, .skillViewButton = &tilePrefab});
    list.Initialize(ui, *skills, save, *inventory, &haptics);
    std::vector<std::string> ids;
    for (const auto& tile : list.SkillViewButtons()) {
        ids.push_back(tile->SkillId());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"T", "U", "L", "X"}));
    SkillViewButton* u = list.GetSkillViewButton("U");
    // A skill that is still unlocking is grouped with the locked ones.
    EXPECT_EQ(u->GetTransform().Parent(), locked);
    // U has no unlock cards in this test, so 10 cards meet the need of 10 that the tile shows as
    // 2/10 in the test above. The cards enter through the inventory, and the initializer must pick
    // them up from there.
    Slot("item_card_skill_unlock").AddAmount(10);
    ASSERT_TRUE(skills->GetSkillData("U")->IsUnlocked);
    // The same tile object is moved to the other group, not replaced, so pointers to it stay good.
    EXPECT_EQ(list.GetSkillViewButton("U"), u);
    EXPECT_EQ(u->GetTransform().Parent(), unlocked);
}

class SkillDetails : public SkillViews {
protected:
    // Initialize() takes no id, so the skill must be selected before the view is initialized. The
    // parts are set first as well, because Initialize() draws into them.
    SkillDetailsView& Details(const std::string& id) {
        skills->SetSelectedSkill(id);
        SkillDetailsView& view = UiPart<SkillDetailsView>(nullptr, "details");
        engine::Transform* t = &view.GetTransform();
        SkillUpgradeButton& upgrade = UiPart<SkillUpgradeButton>(t, "upgrade");
        upgrade.SetParts({.button = &upgrade.GetGameObject().AddComponent<engine::ui::Button>(),
                          .inactiveState = &UiObject(t),
                          .activeState = &UiObject(t),
                          .maxedLabel = &UiPart<engine::ui::Text>(t)});
        SkillUnlockButton& unlock = UiPart<SkillUnlockButton>(t, "unlock");
        unlock.SetParts({.gemLabel = &UiPart<engine::ui::Text>(t)});
        view.SetParts({.backgroundGradient = &UiPart<engine::ui::GradientEffect>(t),
                       .titleLabel = &UiPart<engine::ui::Text>(t),
                       .descriptionLabel = &UiPart<engine::ui::Text>(t),
                       .skillUnlockButton = &unlock,
                       .levelLabel = &UiPart<engine::ui::Text>(t),
                       .skillUpgradeButton = &upgrade});
        view.Initialize(ui, *skills, save, *inventory);
        return view;
    }
};

TEST_F(SkillDetails, AnUpgradeRedrawsLevelColoursAndDescription) {
    Author();
    // Exactly the price of going from level 1 to 2: 4 cards and 60 coins, so both slots must end
    // at 0.
    Slot("item_card_skill").AddAmount(4);
    Slot("item_coin").AddAmount(60);
    SkillDetailsView& view = Details("T");
    const SkillDetailsView::Parts& p = view.GetParts();
    const SkillSettings& settings = *skills->GetSkillSettings("T");
    EXPECT_EQ(p.descriptionLabel->GetText(), " <color=orange>T</color>:  " + settings.UpgradeDescription(1));
    EXPECT_EQ(p.backgroundGradient->From(), Top(1));
    EXPECT_FALSE(Shown(p.skillUnlockButton.Get()));
    // Raises the button's own click event, so the wiring from the button to the upgrade and back
    // to the redraw is tested too.
    view.GetSkillUpgradeButton()->Button()->OnClick().Invoke();
    EXPECT_EQ(skills->GetSkillData("T")->Level, 2);
    EXPECT_EQ(Slot("item_card_skill").CurrentAmount(), 0);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 0);
    EXPECT_EQ(p.levelLabel->GetText(), "2");
    EXPECT_EQ(p.backgroundGradient->From(), Top(2));
    EXPECT_EQ(p.descriptionLabel->GetText(), " <color=orange>T</color>:  " + settings.UpgradeDescription(2));
}

TEST_F(SkillDetails, AnUnknownSelectedSkillLogsAndShowsNothing) {
    Author();
    // Capturing has to start before Details(), since the error is logged while the view is being
    // set up.
    engine::LogCapture log;
    SkillDetailsView& view = Details("nope");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nope"));
    EXPECT_EQ(view.GetParts().titleLabel->GetText(), "");
}

}  // namespace
}  // namespace fendreltest
