// The menu's catalogue screens in the running game on the shipped content, opened as the tab bar
// opens them (by catalogue reference): every control covers the point the tap scripts press, the
// overviews' home and equip, and the pit stop's hold on game time.
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/ScreenPrefabs.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"
#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/PitStopScreen.h"
#include "game/Scripts/UI/Screens/ReviveScreen.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using playtest::GameRun;
using playtest::TempFolder;
namespace tap = content::tap;

// Turns fractions of the screen into a point on a 1080 by 1920 screen, so the tests can use the
// tap constants as they stand. For example, (0.50, 0.04) becomes (540, 76.8).
engine::Vector2 At(float x, float y) {
    return {x * 1080.0f, y * 1920.0f};
}

// The component of type T on the object hit at (x, y) or above it.
template <class T>
T* HitAt(float x, float y) {
    // The raycast goes through the same event system that Tap uses, so a control hidden under
    // another one is not what comes back, even when it is active and in the right place.
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::Current().Raycast(At(x, y));
    engine::GameObject* object = hit.gameObject.Get();
    // What is hit may be an icon or label inside a control, so the search climbs from there.
    // Hitting nothing gives null, which fails a comparison with the expected control.
    return object != nullptr ? object->GetComponentInParent<T>(true) : nullptr;
}

// Each test gets a game already standing on the home screen with the gameplay introduction behind
// it. SetUp plays two runs over one save folder: the first only writes the save, and the second,
// kept in run, loads it. The helpers then act on that second run through its UI manager, its event
// system and its save service.
class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // The inner block ends this run before the second one starts on the same folder, so
            // the two never hold the save at once.
            GameRun first(save.Path());
            // The state machine is null early in a run, so the wait comes before the services are
            // resolved from the project.
            ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
            auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
            // The id is added in memory only; without the Save below, the second run would not
            // find it.
            saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
                fendrel::TutorialsManager::GameplayIntroTutorialId);
            saveLoad.Save();
        }
        run = std::make_unique<GameRun>(save.Path());
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // the home screen being up.
        ASSERT_TRUE(run->RunUntil([&] { return HomeShown(); }));
        run->Frames(30);
    }
    // The time scale is static and outlives the run. A test that sets it to 0.5, or fails while
    // the pit stop holds it at 0, would otherwise slow or freeze the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Searches the active scene's roots on every call, so no reference is kept across a change of
    // scene. It throws when there is no manager, which the test framework reports as a failure.
    fendrel::UIManager& Ui() {
        for (engine::GameObject* root : run->Engine().ActiveScene()->GetRootGameObjects()) {
            if (auto* ui = root->GetComponentInChildren<fendrel::UIManager>(true)) {
                return *ui;
            }
        }
        throw std::runtime_error("no UI manager in the scene");
    }
    bool HomeShown() {
        // The state is checked first because Ui() throws in a scene without a UI manager, and this
        // is polled while the game is still starting.
        if (!run->In<fendrel::MainMenuState>()) {
            return false;
        }
        // The cast gives null both when there is no current screen and when another one is
        // current, so either case reads as home not shown.
        auto* home = dynamic_cast<fendrel::HomeScreen*>(Ui().CurrentScreen());
        return home != nullptr && home->GetGameObject().ActiveInHierarchy();
    }
    // Opens a catalogue screen as the tab bar does and waits for its show to end.
    template <class T>
    T* Open(const char* key) {
        // The request need not be fulfilled at once, which is why the result is polled below and
        // not read here.
        Ui().ShowScreenWithReference(engine::AssetReference(key), nullptr);
        T* screen = nullptr;
        // The condition also stores the screen it finds. If a screen of type T is already current,
        // the wait ends at once with that old one, so a test that reopens a screen must first wait
        // for the previous one to go. A timeout gives null.
        if (!run->RunUntil([&] { return (screen = dynamic_cast<T*>(Ui().CurrentScreen())) != nullptr; })) {
            return nullptr;
        }
        // The screen becomes current before its show has ended, and a tap point checked too early
        // could miss a control that is still moving.
        run->Frames(30);
        return screen;
    }
    template <class T>
    T* PopUp() {
        // The pointer's type tells the manager which pop-up to look for. It starts as null, so a
        // failed lookup leaves null, and a pop-up that is found but not open is also reported as
        // null.
        T* popUp = nullptr;
        Ui().TryGetActivePopUp(popUp);
        return popUp != nullptr && popUp->IsOpened() ? popUp : nullptr;
    }
    // Taps and lets the view it opens or closes finish its animation.
    void Tap(float x, float y) {
        // The tap goes to a point and not to a known button, so whatever lies on top there
        // receives it, as with a player's finger.
        engine::ui::EventSystem::Current().Tap(At(x, y));
        run->Frames(40);
    }
    // The live data held by the running game, not the file, so a change shows here whether or not
    // it has been saved.
    fendrel::PersistentData& Data() {
        return run->Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
    }

    // Declared before run and so destroyed after it: the folder is still there while the game
    // shuts down.
    TempFolder save{"menu_screens"};
    std::unique_ptr<GameRun> run;
};

TEST_F(MenuScreens, TheAircraftScreenAndItsOverviewCoverTheirTapPoints) {
    auto* screen = Open<fendrel::AircraftScreen>(content::kAircraftScreenKey);
    ASSERT_NE(screen, nullptr);
    // Fetching the tile by id and comparing pointers proves two things: the first tile belongs to
    // this aircraft, and nothing lies over the point pressed.
    fendrel::AircraftViewButton* pipit = screen->GetAircraftViewButton("plane_pipit");
    ASSERT_NE(pipit, nullptr);
    EXPECT_EQ(HitAt<fendrel::AircraftViewButton>(tap::kFirstTileX, tap::kFirstTileY), pipit);
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kScreenCloseX, tap::kScreenButtonsY),
              screen->GetParts().closeButton.Get());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kScreenHomeX, tap::kScreenButtonsY),
              screen->GetParts().homeButton.Get());
    // The tab bar stays over the screen.
    EXPECT_NE(HitAt<fendrel::TabMenuButton>(0.50f, 0.04f), nullptr);

    Tap(tap::kFirstTileX, tap::kFirstTileY);
    auto* overview = PopUp<fendrel::AircraftOverviewPopUp>();
    ASSERT_NE(overview, nullptr);
    fendrel::AircraftDetailsView* details = overview->AircraftDetailsView();
    ASSERT_NE(details, nullptr);
    // Checked only after the tap, since these controls belong to the pop-up, and against the
    // pop-up's own parts, so a button of the screen behind would not pass.
    EXPECT_EQ(HitAt<fendrel::AircraftUpgradeButton>(tap::kAircraftUpgradeX, tap::kOverviewButtonsY),
              details->GetAircraftUpgradeButton());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kEquipX, tap::kOverviewButtonsY), details->SelectButton());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kPopUpCloseX, tap::kPopUpButtonsY),
              overview->GetParts().closeButtons.at(0).Get());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kPopUpHomeX, tap::kPopUpButtonsY),
              overview->GetParts().homeButton.Get());
}

TEST_F(MenuScreens, TheOverviewsHomeShowsTheHomeScreenBehindTheOpenPopUp) {
    ASSERT_NE(Open<fendrel::AircraftScreen>(content::kAircraftScreenKey), nullptr);
    Tap(tap::kFirstTileX, tap::kFirstTileY);
    auto* overview = PopUp<fendrel::AircraftOverviewPopUp>();
    ASSERT_NE(overview, nullptr);

    Tap(tap::kPopUpHomeX, tap::kPopUpButtonsY);
    EXPECT_TRUE(HomeShown());
    // The same pointer as before means that the pop-up stayed open, and was not closed and built
    // again.
    EXPECT_EQ(PopUp<fendrel::AircraftOverviewPopUp>(), overview);
    // Still above the home screen: its close button takes the tap.
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kPopUpCloseX, tap::kPopUpButtonsY),
              overview->GetParts().closeButtons.at(0).Get());
    // The null pointer only selects the type to look up. The lookup must fail, which shows that
    // home replaced the aircraft screen and did not merely cover it.
    fendrel::AircraftScreen* aircraft = nullptr;
    EXPECT_FALSE(Ui().TryGetActiveScreen(aircraft));

    Tap(tap::kPopUpCloseX, tap::kPopUpButtonsY);
    EXPECT_EQ(PopUp<fendrel::AircraftOverviewPopUp>(), nullptr);
    // A closed pop-up could still be loaded, so the count is checked as well as the lookup.
    EXPECT_EQ(Ui().LoadedPopUpCount(), 0u);
    EXPECT_TRUE(HomeShown());
}

TEST_F(MenuScreens, EquippingFromTheOverviewClosesIt) {
    auto* screen = Open<fendrel::AircraftScreen>(content::kAircraftScreenKey);
    ASSERT_NE(screen, nullptr);
    Tap(tap::kFirstTileX, tap::kFirstTileY);
    ASSERT_NE(PopUp<fendrel::AircraftOverviewPopUp>(), nullptr);
    Tap(tap::kEquipX, tap::kOverviewButtonsY);
    EXPECT_EQ(PopUp<fendrel::AircraftOverviewPopUp>(), nullptr);
    EXPECT_EQ(Ui().LoadedPopUpCount(), 0u);
    // Equipping closes the pop-up only; the aircraft screen under it stays current.
    EXPECT_EQ(Ui().CurrentScreen(), screen);
    // Counting over the whole list catches a second aircraft left equipped. Together with the
    // check on plane_pipit, a total of 1 means that this one and no other is equipped.
    int equipped = 0;
    for (const fendrel::AircraftData& data : Data().AircraftDatas.AircraftDataList) {
        equipped += data.IsEquipped ? 1 : 0;
        if (data.Id == "plane_pipit") {
            EXPECT_TRUE(data.IsEquipped);
        }
    }
    EXPECT_EQ(equipped, 1);
}

TEST_F(MenuScreens, TheSkillScreenAndItsOverviewCoverTheirTapPoints) {
    auto* screen = Open<fendrel::SkillScreen>(content::kSkillScreenKey);
    ASSERT_NE(screen, nullptr);
    fendrel::SkillViewButton* tailwind = screen->GetSkillViewButton("skill_tailwind");
    ASSERT_NE(tailwind, nullptr);
    EXPECT_EQ(HitAt<fendrel::SkillViewButton>(tap::kFirstTileX, tap::kFirstTileY), tailwind);
    EXPECT_NE(HitAt<fendrel::TabMenuButton>(0.50f, 0.04f), nullptr);

    Tap(tap::kFirstTileX, tap::kFirstTileY);
    auto* overview = PopUp<fendrel::SkillOverviewPopUp>();
    ASSERT_NE(overview, nullptr);
    fendrel::SkillDetailsView* details = overview->SkillDetailsView();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(HitAt<fendrel::SkillUpgradeButton>(tap::kSkillUpgradeX, tap::kOverviewButtonsY),
              details->GetSkillUpgradeButton());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kPopUpHomeX, tap::kPopUpButtonsY),
              overview->GetParts().homeButton.Get());

    // Closing the overview must lead back to the very screen it was opened from, not to home or to
    // a new copy.
    Tap(tap::kPopUpCloseX, tap::kPopUpButtonsY);
    EXPECT_EQ(PopUp<fendrel::SkillOverviewPopUp>(), nullptr);
    EXPECT_EQ(Ui().CurrentScreen(), screen);
}

// A tile's upgrade button shows two prices, cards over coins: each carries its item's icon, or
// the player could not tell them apart.
TEST_F(MenuScreens, TheTilesUpgradePricesShowTheirItemsIcons) {
    // An assertion that fails in here leaves only the lambda, not the test, so the second tile is
    // still checked. The tile's id is added to each message to tell the two apart.
    auto expectIcons = [](const fendrel::CardUpgradeButton* button, const char* tile) {
        ASSERT_NE(button, nullptr) << tile;
        const fendrel::CardUpgradeButton::Parts& parts = button->GetParts();
        for (const engine::ui::Image* icon : {parts.cardsIcon.Get(), parts.coinsIcon.Get()}) {
            ASSERT_NE(icon, nullptr) << tile;
            EXPECT_TRUE(icon->GetGameObject().ActiveInHierarchy()) << tile;
            EXPECT_NE(icon->GetSprite(), nullptr) << tile;
        }
        // Reached only when both icons exist. Two icons that are present but show the same picture
        // would still leave the prices alike.
        EXPECT_NE(parts.cardsIcon->GetSprite(), parts.coinsIcon->GetSprite()) << tile;
    };
    auto* aircraft = Open<fendrel::AircraftScreen>(content::kAircraftScreenKey);
    ASSERT_NE(aircraft, nullptr);
    fendrel::AircraftViewButton* pipit = aircraft->GetAircraftViewButton("plane_pipit");
    ASSERT_NE(pipit, nullptr);
    expectIcons(pipit->GetParts().aircraftUpgradeButton.Get(), "plane_pipit");

    auto* skills = Open<fendrel::SkillScreen>(content::kSkillScreenKey);
    ASSERT_NE(skills, nullptr);
    fendrel::SkillViewButton* tailwind = skills->GetSkillViewButton("skill_tailwind");
    ASSERT_NE(tailwind, nullptr);
    expectIcons(tailwind->GetParts().skillUpgradeButton.Get(), "skill_tailwind");
}

TEST_F(MenuScreens, ThePitStopFromTheMenuHoldsTimeAndGivesBackTheScaleItFound) {
    // A half, not 1, so that giving back the scale found can be told from simply resetting it to
    // normal.
    engine::Time::SetTimeScale(0.5f);
    auto* pitStop = Open<fendrel::PitStopScreen>(content::kPitStopScreenKey);
    ASSERT_NE(pitStop, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // From the menu the run has no coins: one card is free and the reroll is off.
    fendrel::PitStopView* shop = pitStop->PitStopView();
    ASSERT_NE(shop, nullptr);
    int free = 0;
    for (const auto& card : shop->GetParts().skillCardViews) {
        // Empty entries and inactive cards are left out, so a hidden card with a price of 0 does
        // not count as the free one.
        free += card && card->GetGameObject().ActiveInHierarchy() && card->SkillPrice() == 0 ? 1 : 0;
    }
    EXPECT_EQ(free, 1);
    // A shop without a coin slot counts as having 0 coins, so either form of an empty purse
    // passes.
    EXPECT_EQ(shop->CoinSlot() != nullptr ? shop->CoinSlot()->CurrentAmount() : 0, int64_t{0});

    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kContinueX, tap::kContinueY), pitStop->ContinueButton());
    EXPECT_EQ(HitAt<engine::ui::Button>(tap::kRerollX, tap::kRerollY), shop->GetParts().rerollButton.Get());
    // The four slots side by side across the row.
    const auto& slots = shop->GetParts().skillSlotViews;
    // The loop below indexes the slots by position, so a wrong count stops the test here.
    ASSERT_EQ(slots.size(), 4u);
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slots are 0.23 of the width apart, which gives 0.15, 0.38, 0.61 and 0.84 for i from
        // 0 to 3.
        const float x = 0.15f + 0.23f * static_cast<float>(i);
        EXPECT_EQ(HitAt<fendrel::SkillSlotView>(x, tap::kSlotsY), slots[i].Get()) << i;
    }
    EXPECT_NE(HitAt<fendrel::TabMenuButton>(0.50f, 0.04f), nullptr);

    Tap(tap::kContinueX, tap::kContinueY);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    // Opened again and left without Continue: the time comes back all the same.
    Ui().ReturnScreen(pitStop);
    // Waits for home before reopening; otherwise Open could find the departing pit stop still
    // current and return it at once.
    ASSERT_TRUE(run->RunUntil([&] { return HomeShown(); }));
    ASSERT_NE(Open<fendrel::PitStopScreen>(content::kPitStopScreenKey), nullptr);
    // The second visit must stop time again, or the check after leaving would pass without
    // anything having been restored.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Ui().ReturnScreen(Ui().CurrentScreen());
    // As the hide begins, not only once the faded screen is gone.
    run->Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // Checked once more after the hide has ended, in case its last steps change the scale a second
    // time.
    ASSERT_TRUE(run->RunUntil([&] { return HomeShown(); }));
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(MenuScreens, TheReviveScreenIsPlacedAndRegisteredButNotShown) {
    fendrel::ReviveScreen* revive = nullptr;
    // The lookup succeeds for a screen that is registered but hidden, so success here says nothing
    // about its being shown; the two checks below do that.
    ASSERT_TRUE(Ui().TryGetActiveScreen(revive));
    EXPECT_FALSE(revive->IsOpened());
    EXPECT_FALSE(revive->GetGameObject().ActiveSelf());
}

}  // namespace

namespace {

// A pit-stop screen under the shipped key whose shop has two card views.
void BuildShortPitStop(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& screen = ctx.Add<fendrel::PitStopScreen>(root);
    engine::GameObject& shopObject = ctx.Create("Shop", &root.GetTransform());
    auto& shop = ctx.Add<fendrel::PitStopView>(shopObject);
    fendrel::PitStopView::Parts parts;
    // Two cards are one short of the minimum of 3 that the validator reports.
    for (int i = 0; i < 2; ++i) {
        parts.skillCardViews.emplace_back(
            &ctx.Add<fendrel::SkillCardView>(ctx.Create("Card", &shopObject.GetTransform())));
    }
    shop.SetParts(std::move(parts));
    screen.SetParts({.pitStopView = &shop});
}

TEST(PitStopTemplate, WithFewerThanThreeCardViewsIsRefusedAtLoad) {
    engine::Engine engine;
    content::RegisterAll();
    engine::PrefabRegistry::Register("short_pitstop", &BuildShortPitStop);
    engine::PrefabRegistry::Register("not_a_screen", [](engine::BuildContext&, engine::GameObject&) {});
    // Each call writes a manifest of its own that maps the shipped pit-stop key to the given
    // builder, then returns the validator's report as text. The rule is tied to the key, so the
    // key stays the same and only the builder changes.
    const auto validate = [](const std::string& builder) {
        fendreltest::TempFolder folder;
        // The stream is a temporary that closes at the end of this statement, so the manifest is
        // fully written before the catalogue opens it.
        std::ofstream(folder.Path() / "manifest.json")
            << R"({"prefabs": {"ui_pitstop_screen": ")" << builder << R"("}})";
        return engine::ContentValidator(engine::Catalogue::Open(folder.Path().string()))
            .ValidateAll()
            .ToString();
    };
    const std::string shortShop = validate("short_pitstop");
    const std::string notAScreen = validate("not_a_screen");
    // The registry is static, so both names are removed before the checks, and later tests in the
    // process do not meet them.
    engine::PrefabRegistry::Unregister("short_pitstop");
    engine::PrefabRegistry::Unregister("not_a_screen");
    using ::testing::HasSubstr;
    EXPECT_THAT(shortShop,
                HasSubstr("manifest.json: prefab 'ui_pitstop_screen': _pitStopView._skillCardViews: "
                          "holds at least 3 card views (it holds 2)"));
    // The empty builder leaves a bare root, so this report is about the missing screen component
    // and not about the cards.
    EXPECT_THAT(
        notAScreen,
        HasSubstr("manifest.json: prefab 'ui_pitstop_screen': is a template whose root is a PitStopScreen"));
}

}  // namespace
