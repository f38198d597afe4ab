/*
 * Checks the aircraft views against authored settings and save data: tiles, upgrade button,
 * details view, stat rows, grouped list and the spinning model display. Tests that need aircraft
 * call Author first, which writes the settings as JSON, opens the game and builds the initializer;
 * helpers then assemble a view from bare UI parts and hand it what it reads. Tests act by adding
 * to item slots, invoking clicks or calling the view, then read back labels, visible states and
 * saved records. UI calls, haptics and render requests go to recording doubles held by the
 * fixtures.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockProgress.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/AircraftViewSystem/ObjectRenderDisplay.h"
#include "game/Scripts/UI/AircraftViewSystem/StatDisplay.h"
#include "game/Scripts/UI/UIObjectRenderSystem/CameraObjectRenderer.h"
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::Shown;
using uitest::UiObject;
using uitest::UiPart;

// An upgrade button with every part, under `parent`.
AircraftUpgradeButton& MakeUpgradeButton(engine::Transform* parent) {
    AircraftUpgradeButton& button = UiPart<AircraftUpgradeButton>(parent, "upgrade");
    engine::Transform* t = &button.GetTransform();
    button.SetParts({.button = &button.GetGameObject().AddComponent<engine::ui::Button>(),
                     .inactiveState = &UiObject(t, "inactive"),
                     .activeState = &UiObject(t, "active"),
                     .cardsLabel = &UiPart<engine::ui::Text>(t, "cards"),
                     .cardsIcon = &UiPart<engine::ui::Image>(t),
                     .coinsLabel = &UiPart<engine::ui::Text>(t, "coins"),
                     .coinsIcon = &UiPart<engine::ui::Image>(t),
                     .maxedLabel = &UiPart<engine::ui::Text>(t, "maxed")});
    return button;
}

// The tile template: every part of a tile, built fresh for each copy.
void BuildTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& tile = ctx.Add<AircraftViewButton>(root);
    engine::Transform* t = &root.GetTransform();
    // Parts are flat siblings under the root: lockLabel is no child of lock, so hiding a state
    // object does not hide its labels here. Tests therefore check the state objects themselves.
    auto part = [&](const char* name) -> engine::GameObject& {
        return ctx.CreateWith<engine::ui::RectTransform>(name, t);
    };
    auto text = [&](const char* name) { return &ctx.Add<engine::ui::Text>(part(name)); };
    auto image = [&](const char* name) { return &ctx.Add<engine::ui::Image>(part(name)); };
    engine::GameObject& upgradeObject = part("upgrade");
    auto& upgrade = ctx.Add<AircraftUpgradeButton>(upgradeObject);
    engine::Transform* u = &upgradeObject.GetTransform();
    upgrade.SetParts(
        {.button = &ctx.Add<engine::ui::Button>(upgradeObject),
         .inactiveState = &ctx.CreateWith<engine::ui::RectTransform>("inactive", u),
         .activeState = &ctx.CreateWith<engine::ui::RectTransform>("active", u),
         .cardsLabel = &ctx.Add<engine::ui::Text>(ctx.CreateWith<engine::ui::RectTransform>("c", u)),
         .coinsLabel = &ctx.Add<engine::ui::Text>(ctx.CreateWith<engine::ui::RectTransform>("k", u)),
         .maxedLabel = &ctx.Add<engine::ui::Text>(ctx.CreateWith<engine::ui::RectTransform>("m", u))});
    // The tile tap test expects this key back in the recorded pop-up call, so the two strings have
    // to change together.
    tile.SetParts({.aircraftOverviewPopUpReference = engine::AssetReference("popup_aircraft_overview"),
                   .button = &ctx.Add<engine::ui::Button>(root),
                   .icon = image("icon"),
                   .title = text("title"),
                   .lockState = &part("lock"),
                   .lockLabel = text("lockLabel"),
                   .lockPriceLabel = text("lockPrice"),
                   .lockResourceIcon = image("lockResource"),
                   .unlockingState = &part("unlocking"),
                   .unlockingLabel = text("unlockingLabel"),
                   .unlockingPriceLabel = text("unlockingPrice"),
                   .unlockingResourceIcon = image("unlockingResource"),
                   .unlockingCardIcon = image("unlockingCard"),
                   .unlockingSlider = &ctx.Add<engine::ui::Slider>(part("slider")),
                   .progressState = &part("progress"),
                   .aircraftUpgradeButton = &upgrade,
                   .levelLabel = text("level"),
                   .equippedState = &part("equipped")});
}

// Shared base of the view tests. Author has to run before Tile, a details view or a list is made,
// because initializer is null until then and those helpers dereference it. The render display
// tests skip Author, since they touch no aircraft.
class AircraftViews : public MetaGameFixture {
protected:
    // A Pipit-like A (unlocked, equipped), B (order 1, unlocking, 25 cards) and C (order 2, locked).
    void Author(AircraftSpec a = {.id = "A", .unlocked = true, .equipped = true}) {
        // B and C differ only in id and order, so the order alone makes B the one being unlocked
        // while C waits. Another spec for A changes its flags or limits, as ExpectADeadUpgradeTap
        // does with maxLevel.
        std::vector<AircraftSpec> specs{a, {.id = "B", .order = 1}, {.id = "C", .order = 2}};
        std::vector<std::string> keys;
        for (const AircraftSpec& row : specs) {
            AddSettings(row.id, AircraftJson(row));
            keys.push_back(row.id);
        }
        AddSettings("roster", RosterJson(keys));
        // The maximum is the divisor of the sliders: a value of 1 fills 1/20 of the bar. The
        // settings below it have a maximum of 0, to cover the case where that division has no
        // usable answer.
        AddSettings("stat_damage",
                    R"({"$type": "StatSettings", "_id": "Damage", "_maxValue": 20, "_title": "Damage",
                        "_icon": {"glyph": "\u26A1", "tint": "#FF6B3D"}})");
        AddSettings("stat_none",
                    R"({"$type": "StatSettings", "_id": "Range", "_maxValue": 0, "_title": "Range"})");
        Open();
        initializer = &Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
    }
    // Returns a reference into the save data, so a write such as UnlockCards = 3 is what a view
    // made afterwards reads. An unknown id throws, which ends the test with the id in the message
    // instead of adding a record.
    AircraftData& Record(const std::string& id) {
        for (AircraftData& record : Data().AircraftDatas.AircraftDataList) {
            if (record.Id == id) {
                return record;
            }
        }
        throw std::runtime_error("no record " + id);
    }
    // Makes a new tile on each call, so two calls for one id give two tiles initialised from the
    // same record. The prefab skips injection, hence the collaborators are passed by hand.
    AircraftViewButton& Tile(const std::string& id) {
        engine::GameObject& go = tilePrefab.InstantiateWithoutInjection();
        AircraftViewButton& tile = *go.GetComponent<AircraftViewButton>();
        tile.Initialize(ui, *initializer, Record(id), *inventory, &haptics);
        return tile;
    }
    StatDisplay& Stat(const std::string& key) {
        StatDisplay& stat = UiPart<StatDisplay>(nullptr, "stat");
        engine::Transform* t = &stat.GetTransform();
        stat.SetParts({.statSettings = Load<StatSettings>(key),
                       .title = &UiPart<engine::ui::Text>(t),
                       .icon = &UiPart<engine::ui::Image>(t),
                       .value = &UiPart<engine::ui::Text>(t),
                       .upgradeValue = &UiPart<engine::ui::Text>(t),
                       .slider = &UiPart<engine::ui::Slider>(t),
                       .nextSlider = &UiPart<engine::ui::Slider>(t)});
        return stat;
    }

    engine::Prefab tilePrefab{"tile_aircraft", &BuildTile,
                              engine::RootTransform<engine::ui::RectTransform>{}};
    uitest::RecordingUIManager ui;
    uitest::CountingHaptics haptics;
    AircraftInitializer* initializer = nullptr;
};

TEST_F(AircraftViews, TileStatesFollowTheSavedFlags) {
    Author();
    // Set before the tiles are made, since Initialize fills them from the record: 3 of 25 cards
    // gives the text 3/25 and a slider at 0.12.
    Record("B").UnlockCards = 3;
    struct Case {
        std::string id;
        bool progress, unlocking, lock, equipped;
    };
    // One of the three states is visible in each row; the equipped mark is separate and shows
    // beside progress for A.
    for (const Case& c : std::vector<Case>{{"A", true, false, false, true},
                                           {"B", false, true, false, false},
                                           {"C", false, false, true, false}}) {
        SCOPED_TRACE(c.id);
        const AircraftViewButton::Parts& parts = Tile(c.id).GetParts();
        EXPECT_EQ(Shown(parts.progressState.Get()), c.progress);
        EXPECT_EQ(Shown(parts.unlockingState.Get()), c.unlocking);
        EXPECT_EQ(Shown(parts.lockState.Get()), c.lock);
        EXPECT_EQ(Shown(parts.equippedState.Get()), c.equipped);
        EXPECT_EQ(parts.title->GetText(), c.id);
    }
    const AircraftViewButton::Parts& a = Tile("A").GetParts();
    EXPECT_EQ(a.levelLabel->GetText(), "Lv.1");
    const AircraftViewButton::Parts& b = Tile("B").GetParts();
    EXPECT_EQ(b.unlockingLabel->GetText(), "3/25");
    EXPECT_EQ(b.unlockingPriceLabel->GetText(), "1500");
    EXPECT_FLOAT_EQ(b.unlockingSlider->Value(), 3.0f / 25.0f);
    const AircraftViewButton::Parts& c = Tile("C").GetParts();
    EXPECT_EQ(c.lockLabel->GetText(), "Available soon");
    EXPECT_EQ(c.lockPriceLabel->GetText(), "1500");
}

TEST_F(AircraftViews, EveryTileTapPlaysTheHapticSelectsAndOpensTheOverview) {
    Author();
    // Covers an unlocked, an unlocking and a locked tile, so a tap on a locked aircraft must open
    // the overview too. Haptics and pop-ups are compared as whole lists at the end, which also
    // catches a tap that responds twice.
    for (const char* id : {"A", "B", "C"}) {
        Tile(id).Button()->OnClick().Invoke();
        EXPECT_EQ(initializer->SelectedAircraftId(), id);
    }
    EXPECT_EQ(haptics.played, std::vector<HapticTypes>(3, HapticTypes::MediumImpact));
    EXPECT_EQ(ui.shown, std::vector<std::string>(3, "popup popup_aircraft_overview"));
}

TEST_F(AircraftViews, TheUpgradeButtonIsActiveOnlyWhenBothPricesAreCovered) {
    Author();
    const AircraftSettings& a = *initializer->GetSettings("A");
    AircraftUpgradeButton& button = MakeUpgradeButton(nullptr);
    const AircraftUpgradeButton::Parts& parts = button.GetParts();
    Slot("item_card_plane").AddAmount(10);
    // One coin under the price: 10 cards cover 10, but 99 coins miss 100, so the button must stay
    // inactive. The coin label reads 100 because it shows the price, not the amount held. The coin
    // added further down makes an exact match, which counts as covered.
    Slot("item_coin").AddAmount(99);
    button.UpdateButton(a.Upgrade(), &Slot("item_card_plane"), &Slot("item_coin"), 2);
    EXPECT_EQ(parts.cardsLabel->GetText(), "10");
    EXPECT_EQ(parts.coinsLabel->GetText(), "100");
    EXPECT_TRUE(Shown(parts.inactiveState.Get()));
    EXPECT_FALSE(Shown(parts.activeState.Get()));
    EXPECT_FALSE(Shown(parts.maxedLabel.Get()));
    Slot("item_coin").AddAmount(1);
    button.UpdateButton(a.Upgrade(), &Slot("item_card_plane"), &Slot("item_coin"), 2);
    EXPECT_TRUE(Shown(parts.activeState.Get()));
    EXPECT_FALSE(Shown(parts.inactiveState.Get()));
    // Level 11 lies past the last one, so the maxed label replaces both prices although the slots
    // are unchanged.
    button.UpdateButton(a.Upgrade(), &Slot("item_card_plane"), &Slot("item_coin"), 11);
    EXPECT_TRUE(Shown(parts.maxedLabel.Get()));
    EXPECT_FALSE(Shown(parts.cardsLabel.Get()));
    EXPECT_FALSE(Shown(parts.coinsLabel.Get()));
}

TEST_F(AircraftViews, ThePricesTakeTheActiveColourOnlyWhileTheUpgradeIsAffordable) {
    Author();
    const AircraftSettings& a = *initializer->GetSettings("A");
    AircraftUpgradeButton& button = MakeUpgradeButton(nullptr);
    // A copy, not a reference: the active colour is edited and the whole set handed back through
    // SetParts. White and gold are put on the labels before that, so they are in place before the
    // button first recolours them and are the colours it must restore.
    AircraftUpgradeButton::Parts parts = button.GetParts();
    const engine::Color white = engine::Color::White();
    const engine::Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    const engine::Color dark{0.1f, 0.1f, 0.1f, 1.0f};
    parts.cardsLabel->SetColor(white);
    parts.coinsLabel->SetColor(gold);
    parts.activeTextColor = dark;
    button.SetParts(parts);
    Slot("item_card_plane").AddAmount(10);
    Slot("item_coin").AddAmount(100);
    button.UpdateButton(a.Upgrade(), &Slot("item_card_plane"), &Slot("item_coin"), 2);
    EXPECT_EQ(parts.cardsLabel->GetColor(), dark);
    EXPECT_EQ(parts.coinsLabel->GetColor(), dark);
    // Spent: both return to the colours they were made with.
    Slot("item_coin").AddAmount(-100);
    // Only the coins ran out, yet the cards label must change back too: one uncovered price
    // switches both.
    button.UpdateButton(a.Upgrade(), &Slot("item_card_plane"), &Slot("item_coin"), 2);
    EXPECT_EQ(parts.cardsLabel->GetColor(), white);
    EXPECT_EQ(parts.coinsLabel->GetColor(), gold);
}

class AircraftDetails : public AircraftViews {
protected:
    // Builds the view for one id. The selection has to come before Initialize, because the view
    // takes its aircraft from the initializer and not as an argument. An id without settings gets
    // through this helper and shows up as a logged error.
    AircraftDetailsView& Details(const std::string& id) {
        initializer->SetSelectedAircraft(id);
        AircraftDetailsView& view = UiPart<AircraftDetailsView>(nullptr, "details");
        engine::Transform* t = &view.GetTransform();
        AircraftUnlockButton& unlock = UiPart<AircraftUnlockButton>(t, "unlock");
        unlock.SetParts({.button = &unlock.GetGameObject().AddComponent<engine::ui::Button>(),
                         .inactiveState = &UiObject(t, "inactive"),
                         .activeState = &UiObject(t, "active"),
                         .gemLabel = &UiPart<engine::ui::Text>(t)});
        AircraftUnlockProgress& progress = UiPart<AircraftUnlockProgress>(t, "progress");
        progress.SetParts({.slider = &UiPart<engine::ui::Slider>(t), .label = &UiPart<engine::ui::Text>(t)});
        view.SetParts({.selectButton = &UiPart<engine::ui::Button>(t, "select"),
                       .titleLabel = &UiPart<engine::ui::Text>(t),
                       .descriptionLabel = &UiPart<engine::ui::Text>(t),
                       .aircraftUnlockButton = &unlock,
                       .aircraftUnlockProgress = &progress,
                       .levelLabel = &UiPart<engine::ui::Text>(t),
                       .statDisplays = {&Stat("stat_damage")},
                       .aircraftUpgradeButton = &MakeUpgradeButton(t)});
        view.Initialize(ui, *initializer, save, *inventory, render);
        return view;
    }
    void ExpectADeadUpgradeTap(int maxLevel, int64_t coins, bool maxed);
    uitest::RecordingObjectRender render;
};

// Exactly 10 cards and 100 coins is the boundary case: the tap must take both to 0 and raise A
// from level 1 to 2. The view redraws its level label without a refresh call from the test, and
// the render list must still hold a single request afterwards.
TEST_F(AircraftDetails, ExactPricesUpgradeAndLeaveBothSlotsEmpty) {
    Author();
    Slot("item_card_plane").AddAmount(10);
    Slot("item_coin").AddAmount(100);
    AircraftDetailsView& view = Details("A");
    view.GetAircraftUpgradeButton()->Button()->OnClick().Invoke();
    EXPECT_EQ(Record("A").Level, 2);
    EXPECT_EQ(Slot("item_card_plane").CurrentAmount(), 0);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 0);
    EXPECT_EQ(view.GetParts().levelLabel->GetText(), "Lv.2");
    EXPECT_EQ(view.GetParts().titleLabel->GetText(), "A");
    EXPECT_EQ(view.GetParts().descriptionLabel->GetText(), " <color=yellow>A</color>: ");
    EXPECT_TRUE(Shown(view.SelectButton()));
    EXPECT_FALSE(Shown(view.GetParts().aircraftUnlockButton.Get()));
    EXPECT_EQ(render.calls, std::vector<std::string>{"request view_large "});
}

// With 10 cards and `coins`, a tap on the upgrade changes nothing.
void AircraftDetails::ExpectADeadUpgradeTap(int maxLevel, int64_t coins, bool maxed) {
    // Runs Author itself, because the level limit has to be in the settings before they are
    // loaded; tests using this helper leave that call out.
    Author({.id = "A", .unlocked = true, .equipped = true, .maxLevel = maxLevel});
    Slot("item_card_plane").AddAmount(10);
    Slot("item_coin").AddAmount(coins);
    AircraftDetailsView& view = Details("A");
    const AircraftUpgradeButton::Parts& parts = view.GetAircraftUpgradeButton()->GetParts();
    EXPECT_EQ(Shown(parts.maxedLabel.Get()), maxed);
    EXPECT_EQ(Shown(parts.coinsLabel.Get()), !maxed);
    if (!maxed) {
        EXPECT_TRUE(Shown(parts.inactiveState.Get()));
        EXPECT_FALSE(Shown(parts.activeState.Get()));
    }
    // Invoked straight on the click event, so the inactive look cannot stop it and the purchase
    // itself has to refuse. Level, cards and coins are all checked, to catch a partial payment.
    view.GetAircraftUpgradeButton()->Button()->OnClick().Invoke();
    EXPECT_EQ(Record("A").Level, 1);
    EXPECT_EQ(Slot("item_card_plane").CurrentAmount(), 10);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), coins);
}

TEST_F(AircraftDetails, OneCoinShortKeepsTheInactiveLookAndATapChangesNothing) {
    ExpectADeadUpgradeTap(10, 99, false);
}

TEST_F(AircraftDetails, AtTheLastLevelTheMaxedLabelShowsAndATapChangesNothing) {
    // Level 1 of 1 with 1000 coins, ten times the price of 100 seen above, so the level limit is
    // the only reason left to refuse.
    ExpectADeadUpgradeTap(1, 1000, true);
}

// C still waits behind B and 1500 gems match its price, so the unlock has to work out of turn and
// leave no gems. The card label at 0/25 shows that unlock cards play no part. A second TryUnlock
// must not take the count below 0.
TEST_F(AircraftDetails, GemsUnlockWhetherOrNotTheAircraftWasUnlocking) {
    Author();
    Slot("item_gem").AddAmount(1500);
    AircraftDetailsView& view = Details("C");
    EXPECT_FALSE(Shown(view.SelectButton()));
    EXPECT_TRUE(Shown(view.GetParts().aircraftUnlockButton.Get()));
    EXPECT_EQ(view.GetParts().aircraftUnlockProgress->GetParts().label->GetText(), "0/25");
    view.TryUnlock();
    EXPECT_TRUE(Record("C").IsUnlocked);
    EXPECT_EQ(Slot("item_gem").CurrentAmount(), 0);
    EXPECT_TRUE(Shown(view.SelectButton()));
    EXPECT_FALSE(Shown(view.GetParts().aircraftUnlockButton.Get()));
    view.TryUnlock();
    EXPECT_EQ(Slot("item_gem").CurrentAmount(), 0);

    int selected = 0;
    engine::Subscription counted = view.OnSelected.Subscribe([&] { ++selected; });
    // Choosing C moves the equipped flag away from A, clears the selected id and raises OnSelected
    // once.
    view.SelectButton()->OnClick().Invoke();
    EXPECT_TRUE(Record("C").IsEquipped);
    EXPECT_FALSE(Record("A").IsEquipped);
    EXPECT_EQ(initializer->SelectedAircraftId(), "");
    EXPECT_EQ(selected, 1);
}

TEST_F(AircraftDetails, AnUnknownSelectedIdLogsAndShowsNothing) {
    Author();
    // Capture starts before the view is built because the error is written while Details runs. The
    // title must then stay empty and no render may be requested.
    engine::LogCapture log;
    AircraftDetailsView& view = Details("Z");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error. AircraftSettings is Null for id Z."));
    EXPECT_EQ(view.GetParts().titleLabel->GetText(), "");
    EXPECT_TRUE(render.calls.empty());
}

TEST_F(AircraftViews, StatDisplaysShowTheRunningSumAndTheNextLevel) {
    Author();
    const AircraftCardUpgrade& upgrade = initializer->GetSettings("A")->Upgrade();
    StatDisplay& damage = Stat("stat_damage");
    const StatDisplay::Parts& p = damage.GetParts();
    // Damage: base 1, value(L) = 0.5 L + 2.5.
    damage.UpdateStat(upgrade, 0, true);
    EXPECT_EQ(p.title->GetText(), "Damage");
    ASSERT_NE(Load<StatSettings>("stat_damage")->Icon(), nullptr);
    EXPECT_EQ(p.icon->GetSprite().get(), Load<StatSettings>("stat_damage")->Icon());
    // Level 0 shows the base alone. The next level adds value(1) = 0.5 + 2.5 = 3, hence +3, and
    // the second slider stands at the new sum, 4 of 20, not at the increment.
    EXPECT_EQ(p.value->GetText(), "1");
    EXPECT_EQ(p.upgradeValue->GetText(), "+3");
    EXPECT_TRUE(Shown(p.upgradeValue.Get()));
    EXPECT_FLOAT_EQ(p.slider->Value(), 1.0f / 20.0f);
    EXPECT_FLOAT_EQ(p.nextSlider->Value(), 4.0f / 20.0f);
    damage.UpdateStat(upgrade, 2, true);
    EXPECT_EQ(p.value->GetText(), "7.50");  // 1 + 3 + 3.5
    damage.UpdateStat(upgrade, 2, false);
    EXPECT_FALSE(Shown(p.upgradeValue.Get()));
    EXPECT_FLOAT_EQ(p.nextSlider->Value(), 0.0f);
    // Past the last level there is nothing to preview, so the result matches the flag being off
    // although it is true here.
    damage.UpdateStat(upgrade, 11, true);
    EXPECT_FALSE(Shown(p.upgradeValue.Get()));
    EXPECT_FLOAT_EQ(p.nextSlider->Value(), 0.0f);

    // With a maximum of 0 a plain division would give no finite fill; both sliders must stay at 0
    // even with the preview on.
    StatDisplay& noMaximum = Stat("stat_none");
    noMaximum.UpdateStat(upgrade, 3, true);
    EXPECT_FLOAT_EQ(noMaximum.GetParts().slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(noMaximum.GetParts().nextSlider->Value(), 0.0f);
}

class AircraftList : public AircraftViews {
protected:
    AircraftSelectionView& List() {
        AircraftSelectionView& view = UiPart<AircraftSelectionView>(nullptr, "list");
        engine::Transform* t = &view.GetTransform();
        // Both group rects are kept so that tests can compare tile parents with them. The casts
        // give the RectTransform the parts ask for, or null if the object was made with a plain
        // Transform.
        unlocked = dynamic_cast<engine::ui::RectTransform*>(&UiObject(t, "unlocked").GetTransform());
        locked = dynamic_cast<engine::ui::RectTransform*>(&UiObject(t, "locked").GetTransform());
        view.SetParts({.contentRect = dynamic_cast<engine::ui::RectTransform*>(&view.GetTransform()),
                       .unlockedContentRect = unlocked,
                       .lockedContentRect = locked,
                       .aircraftViewButton = &tilePrefab});
        view.Initialize(ui, *initializer, save, *inventory, &haptics);
        return view;
    }
    engine::ui::RectTransform* unlocked = nullptr;
    engine::ui::RectTransform* locked = nullptr;
};

TEST_F(AircraftList, AnUnlockMovesTheSameTileToTheUnlockedGroup) {
    Author();
    AircraftSelectionView& list = List();
    ASSERT_EQ(list.AircraftViewButtons().size(), 3u);
    AircraftViewButton* b = list.GetAircraftViewButton("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(list.GetAircraftViewButton("A")->GetTransform().Parent(), unlocked);
    // B sits in the locked group even while it is being unlocked: only IsUnlocked decides the
    // group.
    EXPECT_EQ(b->GetTransform().Parent(), locked);
    EXPECT_EQ(list.GetAircraftViewButton("Z"), nullptr);

    // Reaching 25 cards is the whole trigger: the slot change unlocks B and the list regroups
    // without a call from the test. The pointer comparison after it shows that the tile was moved,
    // not rebuilt. C then takes its turn and becomes the unlocking one, still in the locked group.
    Slot("item_card_plane_unlock").AddAmount(25);
    EXPECT_TRUE(Record("B").IsUnlocked);
    EXPECT_EQ(list.GetAircraftViewButton("B"), b);
    EXPECT_EQ(b->GetTransform().Parent(), unlocked);
    EXPECT_TRUE(Shown(b->GetParts().progressState.Get()));
    EXPECT_EQ(list.GetAircraftViewButton("C")->GetTransform().Parent(), locked);
    EXPECT_TRUE(Shown(list.GetAircraftViewButton("C")->GetParts().unlockingState.Get()));
}

TEST_F(AircraftList, ASavedAircraftTheRosterLacksGetsNoTileAndOneLine) {
    // Added before Author so the record is already in the save when the initializer and the list
    // are built; the roster has no entry for it.
    Data().AircraftDatas.AircraftDataList.emplace_back("retired");
    Author();
    // Capture starts after Author, so the single error counted is one written while the list is
    // built.
    engine::LogCapture log;
    AircraftSelectionView& list = List();
    EXPECT_EQ(list.AircraftViewButtons().size(), 3u);
    EXPECT_EQ(list.GetAircraftViewButton("retired"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("retired"));
}

class RenderDisplay : public AircraftViews {
protected:
    RenderDisplay() {
        display = &UiPart<ObjectRenderDisplay>(nullptr, "display");
        image = &UiPart<engine::ui::RawImage>(&display->GetTransform(), "image");
        display->SetParts({.rawImage = image});
        model = &engine::GameObject::Create("model");
        // The model starts away from identity and origin keeps that pose, so a swing back to
        // identity instead of the starting pose would fail the angle check.
        model->GetTransform().SetRotation(engine::Quaternion::Euler(10, 210, 0));
        origin = model->GetTransform().Rotation();
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
    float AngleFromOrigin() const {
        return engine::Quaternion::Angle(model->GetTransform().Rotation(), origin);
    }

    ObjectRenderDisplay* display = nullptr;
    engine::ui::RawImage* image = nullptr;
    engine::GameObject* model = nullptr;
    engine::Quaternion origin;
};

TEST_F(RenderDisplay, ADragSpinsTheModelWhichCoastsThenSwingsBack) {
    display->SetRawImage(nullptr, model);
    engine::ui::PointerEventData drag;
    drag.delta = {200.0f, 0.0f};
    display->OnDrag(drag);
    EXPECT_FLOAT_EQ(display->DragDelta(), 50.0f);
    // A new drag replaces the last one rather than adding to it: +200 then -200 gives -50, not 0.
    drag.delta = {-200.0f, 0.0f};
    display->OnDrag(drag);
    EXPECT_FLOAT_EQ(display->DragDelta(), -50.0f);
    display->OnEndDrag(drag);
    // Five frames of 0.1 s: half a second after release the model must still be coasting and off
    // its start. CurrentSpeed is positive although the last drag was negative, so its sign does
    // not follow the drag.
    Frames(5);
    EXPECT_GT(AngleFromOrigin(), 1.0f);
    EXPECT_GT(display->CurrentSpeed(), 0.0f);
    Frames(30);  // the speed runs out after 3 s, the swing back takes at most 1 s more
    EXPECT_FLOAT_EQ(display->CurrentSpeed(), 0.0f);
    EXPECT_LT(AngleFromOrigin(), 0.01f);
}

TEST_F(RenderDisplay, TheStageCameraDrawsOnlyWhileTheDisplayShowsIt) {
    engine::GameObject& stage = engine::GameObject::Create("view_large");
    engine::Camera& camera = stage.AddComponent<engine::Camera>();
    CameraObjectRenderer& renderer = stage.AddComponent<CameraObjectRenderer>();
    renderer.SetCamera(&camera);
    auto texture = std::make_shared<engine::RenderTexture>(8, 8);
    display->SetRawImage(texture, model, &renderer);
    EXPECT_TRUE(camera.Enabled());
    // Hiding the display must stop the camera at once, with no frame in between; each later change
    // is given one frame before its check.
    display->GetGameObject().SetActive(false);
    EXPECT_FALSE(camera.Enabled());
    display->GetGameObject().SetActive(true);
    engine.Frame(0.02f);
    EXPECT_TRUE(camera.Enabled());
    // Only the image is hidden while the display stays active, so watching the display's own state
    // would not be enough.
    image->GetGameObject().SetActive(false);
    engine.Frame(0.02f);
    EXPECT_FALSE(camera.Enabled());
    image->GetGameObject().SetActive(true);
    engine.Frame(0.02f);
    EXPECT_TRUE(camera.Enabled());
    // The camera sits on the stage object, which outlives the display, so destroying the display
    // must switch it off or it would go on drawing for nobody.
    engine::Destroy(display->GetGameObject());
    engine.Frame(0.02f);
    EXPECT_FALSE(camera.Enabled());
}

TEST_F(RenderDisplay, WithoutAModelADragDoesNothing) {
    engine::ui::PointerEventData drag;
    drag.delta = {20.0f, 0.0f};
    // SetRawImage is not called in this test, so there is no model to turn. The drag must be
    // refused whole: neither the dragging flag nor the delta may change.
    display->OnDrag(drag);
    EXPECT_FALSE(display->IsDragging());
    EXPECT_FLOAT_EQ(display->DragDelta(), 0.0f);
}

}  // namespace
}  // namespace fendreltest
