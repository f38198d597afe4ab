// The UI manager over scene views and catalogue views whose loads the test completes by hand.
#include "tests/game/UI/Support/UiTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// Views of the test, by bare class name: the first two are UINames, the rest are not.
namespace views {
// These empty classes differ only in their type, which is what the manager goes by: the base,
// UIScreen or UIPopUp, decides which calls a view is passed to, and the class name decides whether
// a show by class can find it.
struct AircraftScreen final : fendrel::UIScreen {};
struct AircraftOverviewScreen final : fendrel::UIPopUp {};
struct DetailsScreen final : fendrel::UIScreen {};
struct ShopScreen final : fendrel::UIScreen {};
struct SettingsPopUp final : fendrel::UIPopUp {};
struct RewardPopUp final : fendrel::UIPopUp {};
struct LootBoxPopUp final : fendrel::UIPopUp {};
struct InstantPopUp final : fendrel::UIPopUp {};
}  // namespace views

namespace {

using engine::AssetReference;
using fendrel::UIManager;
using fendrel::UIScreen;

// Returns a builder that makes a prefab's root into a view of class T. The view carries its own
// asset key, and the root is left inactive, so a freshly built view stays unseen until it is
// shown.
template <class T>
engine::PrefabBuilder CatalogueView(std::string key, bool instantHide = false) {
    // The key and the flag are captured by value because the builder is kept in the prefab and
    // runs long after this call has returned.
    return [key, instantHide](engine::BuildContext& ctx, engine::GameObject& root) {
        T& view = ctx.Add<T>(root);
        view.SetAssetReference(AssetReference(key));
        view.SetIgnoreHideAnimation(instantHide);
        uitest::AddViewFrame(ctx, root, view);
        ctx.SetActive(root, false);
    };
}

// Builds one manager with two scene screens, two scene pop-ups, a blocker and five catalogue
// prefabs. Loads stay pending until a test calls Complete or Fail on the asset fake, so the state
// during a load can be checked too. The engine is declared first and so outlives the prefabs and
// fakes declared after it.
class UIManagerTest : public ::testing::Test {
public:
    engine::Engine engine;
    engine::Container container{nullptr, "scene"};
    uitest::ManualAssetManager assets;
    uitest::FakeLootManager loot;
    fendrel::UIViewContainer viewContainer;
    engine::Prefab aircraft{"ui_aircraft", CatalogueView<views::AircraftScreen>("ui_aircraft"),
                            engine::RootTransform<engine::ui::RectTransform>{}};
    engine::Prefab details{"ui_details", CatalogueView<views::DetailsScreen>("ui_details"),
                           engine::RootTransform<engine::ui::RectTransform>{}};
    engine::Prefab lootBox{"ui_lootbox", CatalogueView<views::LootBoxPopUp>("ui_lootbox"),
                           engine::RootTransform<engine::ui::RectTransform>{}};
    // The one catalogue view that skips its hide animation, so it closes at once where the others
    // need several frames.
    engine::Prefab instant{"ui_instant", CatalogueView<views::InstantPopUp>("ui_instant", true),
                           engine::RootTransform<engine::ui::RectTransform>{}};
    // Deliberately of the same class as the scene's settings pop-up, to bring a registered view
    // and a catalogue template into conflict.
    engine::Prefab settingsCopy{"ui_settings_copy", CatalogueView<views::SettingsPopUp>("ui_settings_copy"),
                                engine::RootTransform<engine::ui::RectTransform>{}};
    UIManager* ui = nullptr;
    fendrel::HomeScreen* home = nullptr;
    views::ShopScreen* shop = nullptr;
    views::SettingsPopUp* settings = nullptr;
    views::RewardPopUp* reward = nullptr;
    engine::GameObject* blocker = nullptr;

    UIManagerTest() {
        for (engine::Prefab* p : {&aircraft, &details, &lootBox, &instant, &settingsCopy}) {
            // Keyed by prefab name, which is the same string the asset references use. The map
            // holds plain pointers to the fixture's members.
            assets.prefabs[p->Name()] = p;
        }
        // Only AircraftScreen has an entry here, so it is the one class a show by class can load.
        // The other catalogue views are opened by their reference.
        viewContainer.SetUIAssetReferences(
            {{fendrel::UIName::AircraftScreen, AssetReference("ui_aircraft")}});
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        container.Bind<fendrel::ILootManager>().FromInstance(loot);

        // Created inactive, so that the view lists, the blocker, the references and the injected
        // services are all in place before SetActive(true) at the end lets the manager start.
        engine::GameObject& go = engine::GameObject::Create("UIManager", nullptr, false);
        ui = &go.AddComponent<UIManager>();
        engine::Transform* parent = &go.GetTransform();
        home = &uitest::MakeSceneView<fendrel::HomeScreen>("home", parent);
        shop = &uitest::MakeSceneView<views::ShopScreen>("shop", parent);
        settings = &uitest::MakeSceneView<views::SettingsPopUp>("settings", parent);
        reward = &uitest::MakeSceneView<views::RewardPopUp>("reward", parent);
        // Made after the four views and so the last child of the manager. The placement test at
        // the end of the file depends on this order.
        blocker = &engine::GameObject::Create("blocker", parent, false);
        ui->SetScreens({home, shop});
        ui->SetPopUps({settings, reward});
        ui->SetScreenBlocker(blocker);
        ui->SetUIViewContainer(&viewContainer);
        ui->SetLootBoxPopUpReference(AssetReference("ui_lootbox"));
        container.Inject(*ui);
        go.SetActive(true);
    }

    // 50 ms frames: a 0.25 s hide ends within six.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(0.05f);
        }
    }
    // Eight frames make 0.4 s, enough for a 0.25 s hide to end and for the cleanup that follows
    // it.
    void Settle() { Frames(8); }

    template <class T>
    T* Loaded() {
        // Starts as null, so a lookup that finds no active view of class T gives the caller null.
        T* view = nullptr;
        // The branch is chosen at compile time, so a T of one kind never has to fit the lookup of
        // the other kind.
        if constexpr (std::is_base_of_v<fendrel::UIPopUp, T>) {
            ui->TryGetActivePopUp(view);
        } else {
            ui->TryGetActiveScreen(view);
        }
        return view;
    }
    // Loads and shows a catalogue view, completing its load at once.
    template <class T>
    T* Open(const std::string& key) {
        // The order matters: the request must be pending before Complete can finish it, and the
        // frame lets the waiting show run on before the view is looked up. Null comes back if no
        // view of class T is active by then.
        if constexpr (std::is_base_of_v<fendrel::UIPopUp, T>) {
            ui->ShowPopUpWithReference(AssetReference(key), nullptr);
        } else {
            ui->ShowScreenWithReference(AssetReference(key), nullptr);
        }
        assets.Complete(key);
        Frames(1);
        return Loaded<T>();
    }
    // Counts the unloads of this key alone, so a test can tell a single release from none or a
    // double one.
    int Unloads(const std::string& key) {
        return static_cast<int>(std::count(assets.unloads.begin(), assets.unloads.end(), key));
    }
    int Loads(const std::string& key) {
        return static_cast<int>(std::count(assets.loads.begin(), assets.loads.end(), key));
    }
};

// The name becomes part of the GoogleTest test name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct ManagerCase {
    const char* name;
    std::function<void(UIManagerTest&)> run;
};

// The fixture runs the row's script; each row checks its own rule.
class UIManagerRules : public UIManagerTest, public ::testing::WithParamInterface<ManagerCase> {};

// GoogleTest builds a new fixture for each row, so no stack, load or count carries over from one
// row to the next.
TEST_P(UIManagerRules, Hold) {
    GetParam().run(*this);
}

const ManagerCase kCases[] = {
    {"HomeDestroysTheLoadedScreensOnTheStack",
     [](UIManagerTest& t) {
         t.ui->ShowScreen(t.home);
         // A Ref reads false once its object is destroyed, which lets the row check the
         // destruction later. A plain pointer would dangle there.
         engine::Ref<UIScreen> first = t.Open<views::AircraftScreen>("ui_aircraft");
         engine::Ref<UIScreen> second = t.Open<views::DetailsScreen>("ui_details");
         ASSERT_TRUE(first && second);
         // Home was shown first and is not counted: only the two loaded screens are on the stack.
         EXPECT_EQ(t.ui->ScreenStackCount(), 2u);
         t.ui->ShowScreen(t.home);
         // The stack is emptied and both assets are unloaded within the call itself, while the
         // objects go only with the next frame.
         EXPECT_EQ(t.ui->ScreenStackCount(), 0u);
         EXPECT_EQ(t.Unloads("ui_aircraft"), 1);
         EXPECT_EQ(t.Unloads("ui_details"), 1);
         t.Frames(1);
         EXPECT_FALSE(first);
         EXPECT_FALSE(second);
         t.ui->ShowScreen(t.home);  // already current: nothing at all
         EXPECT_TRUE(t.home->IsOpened());
         // Still the two unloads from before, so the second show of home released nothing again.
         EXPECT_EQ(t.assets.unloads.size(), 2u);
     }},
    {"ShowingTheCurrentScreenDoesNothing",
     [](UIManagerTest& t) {
         t.ui->ShowScreen(t.shop);
         t.ui->ShowScreen(t.shop);
         // A second push would give 2 here, and returning from the shop would then lead back to
         // the shop.
         EXPECT_EQ(t.ui->ScreenStackCount(), 1u);
         EXPECT_TRUE(t.shop->IsOpened());
     }},
    {"ReturningALoadedScreenShowsTheOneBelow",
     [](UIManagerTest& t) {
         t.ui->ShowScreen(t.shop);
         views::AircraftScreen* aircraft = t.Open<views::AircraftScreen>("ui_aircraft");
         ASSERT_NE(aircraft, nullptr);
         t.ui->ReturnScreen(aircraft);
         // The returned screen is unloaded after its hide, so the row waits for that to end before
         // it counts.
         t.Settle();
         EXPECT_EQ(t.ui->CurrentScreen(), t.shop);
         EXPECT_TRUE(t.shop->IsOpened());
         EXPECT_EQ(t.ui->ScreenStackCount(), 1u);
         EXPECT_EQ(t.Unloads("ui_aircraft"), 1);
     }},
    {"ReturningALoadedScreenWithNoneBelowShowsHome",
     [](UIManagerTest& t) {
         views::AircraftScreen* aircraft = t.Open<views::AircraftScreen>("ui_aircraft");
         ASSERT_NE(aircraft, nullptr);
         // The aircraft screen was the only entry, so the return falls back to home although this
         // row never showed it.
         t.ui->ReturnScreen(aircraft);
         t.Settle();
         EXPECT_EQ(t.ui->CurrentScreen(), t.home);
         EXPECT_EQ(t.ui->ScreenStackCount(), 0u);
     }},
    {"ReturningARegisteredScreenShowsTheNewTop",
     [](UIManagerTest& t) {
         views::AircraftScreen* aircraft = t.Open<views::AircraftScreen>("ui_aircraft");
         // Covering the loaded screen with a registered one must not unload it: the same aircraft
         // object has to come back when the shop is returned.
         t.ui->ShowScreen(t.shop);
         t.ui->ReturnScreen(t.shop);
         t.Settle();
         EXPECT_EQ(t.ui->CurrentScreen(), aircraft);
         EXPECT_TRUE(aircraft->IsOpened());
         EXPECT_TRUE(aircraft->GetGameObject().ActiveSelf());
         EXPECT_EQ(t.ui->ScreenStackCount(), 1u);
     }},
    {"AViewDestroyedWhileStackedReadsAbsent",
     [](UIManagerTest& t) {
         engine::Ref<UIScreen> aircraft = t.Open<views::AircraftScreen>("ui_aircraft");
         // Unlike a return, a hide brings up no other screen, so the current screen is null
         // afterwards. The hidden view was a loaded one and is destroyed.
         t.ui->HideScreen(aircraft.Get());
         t.Settle();
         EXPECT_FALSE(aircraft);
         EXPECT_EQ(t.ui->CurrentScreen(), nullptr);
         EXPECT_EQ(t.Loaded<views::AircraftScreen>(), nullptr);
         // Its stack entry is skipped on the way back.
         t.ui->ShowScreen(t.shop);
         // Below the shop lies only the entry of the destroyed aircraft screen, so the way back
         // passes over it and ends at home.
         t.ui->ReturnScreen(t.shop);
         t.Frames(1);
         EXPECT_EQ(t.ui->CurrentScreen(), t.home);
     }},
    {"TwoRegisteredPopUpsSortAboveEachOther",
     [](UIManagerTest& t) {
         t.ui->ShowPopUp(t.settings);
         // The second pop-up must sort above the first, here 18 over 16, and returning both brings
         // the order back to 15.
         EXPECT_EQ(t.settings->Canvas()->SortingOrder(), 16);
         t.ui->ShowPopUp(t.reward);
         EXPECT_EQ(t.reward->Canvas()->SortingOrder(), 18);
         t.ui->ReturnPopUp(t.reward, false);
         t.ui->ReturnPopUp(t.settings, false);
         EXPECT_EQ(t.ui->PopUpSortOrder(), 15);
         EXPECT_EQ(t.ui->PopUpStackCount(), 0u);
     }},
    {"ReturningALoadedPopUpOverARegisteredOneLowersTheOrderTwice",
     [](UIManagerTest& t) {
         t.ui->ShowPopUp(t.settings);
         views::LootBoxPopUp* box = t.Open<views::LootBoxPopUp>("ui_lootbox");
         ASSERT_NE(box, nullptr);
         // Settings is already open at 16, so the loaded box gets 18, just as a second registered
         // pop-up does.
         EXPECT_EQ(box->Canvas()->SortingOrder(), 18);
         t.ui->ReturnPopUp(box, false);
         t.Settle();
         EXPECT_EQ(t.ui->PopUpSortOrder(), 15);
         EXPECT_TRUE(t.settings->IsOpened());
     }},
    {"ACatalogueTemplateOfARegisteredClassShowsTheSceneView",
     [](UIManagerTest& t) {
         fendrel::UIPopUp* shown = nullptr;
         t.ui->ShowPopUpWithReference(AssetReference("ui_settings_copy"),
                                      [&](fendrel::UIPopUp* p) { shown = p; });
         // The class is known only once the template has loaded. The manager then finds its own
         // settings view, hands that to the callback and unloads the template, so nothing counts
         // as loaded.
         t.assets.Complete("ui_settings_copy");
         t.Frames(1);
         EXPECT_EQ(shown, t.settings);
         EXPECT_TRUE(t.settings->IsOpened());
         EXPECT_EQ(t.Unloads("ui_settings_copy"), 1);
         EXPECT_EQ(t.ui->LoadedPopUpCount(), 0u);
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
     }},
    {"TwoShowsDuringOneLoadShowTheScreenOnce",
     [](UIManagerTest& t) {
         t.ui->ShowScreenWithReference(AssetReference("ui_aircraft"), nullptr);
         // The second request arrives while the first is pending and joins it: one load, one
         // Complete and one stack entry serve both.
         t.ui->ShowScreenWithReference(AssetReference("ui_aircraft"), nullptr);
         EXPECT_TRUE(t.ui->ScreenBlockerActive());
         EXPECT_EQ(t.Loads("ui_aircraft"), 1);
         t.assets.Complete("ui_aircraft");
         t.Frames(1);
         EXPECT_EQ(t.ui->LoadedScreenCount(), 1u);
         EXPECT_EQ(t.ui->ScreenStackCount(), 1u);
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
     }},
    {"AClassThatIsNoUINameShowsNothing",
     [](UIManagerTest& t) {
         engine::LogCapture log;
         // The class name is turned into a UIName before any load starts. As that fails here, the
         // task is already complete without a frame, with null as its result and not a fault.
         engine::Task<views::DetailsScreen*> shown = t.ui->ShowScreen<views::DetailsScreen>();
         ASSERT_TRUE(shown.IsCompleted());
         EXPECT_EQ(shown.Result(), nullptr);
         EXPECT_TRUE(
             log.Contains(engine::LogLevel::Error, "Error. Enable to parse DetailsScreen as UIAssetName"));
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
     }},
    {"AShowByClassLoadsThroughTheViewContainer",
     [](UIManagerTest& t) {
         // Goes from the class name to the UIName, from there to the container's reference and so
         // to the key ui_aircraft. The task completes only after the load has finished and a frame
         // has run.
         engine::Task<views::AircraftScreen*> shown = t.ui->ShowScreen<views::AircraftScreen>();
         EXPECT_TRUE(t.ui->ScreenBlockerActive());
         t.assets.Complete("ui_aircraft");
         t.Frames(1);
         ASSERT_TRUE(shown.IsCompleted());
         ASSERT_NE(shown.Result(), nullptr);
         EXPECT_EQ(t.ui->CurrentScreen(), shown.Result());
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
     }},
    {"AFailedLoadFreesTheViewAndTheBlocker",
     [](UIManagerTest& t) {
         engine::LogCapture log;
         engine::Task<views::AircraftScreen*> shown = t.ui->ShowScreen<views::AircraftScreen>();
         t.assets.Fail("ui_aircraft");
         t.Frames(1);
         ASSERT_TRUE(shown.IsCompleted());
         EXPECT_TRUE(shown.IsFaulted());  // the awaiting caller receives the failure
         // The blocker must come down on failure as well, or the player could no longer reach the
         // interface.
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
         EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui_aircraft"));
         // The view may be asked for again, and loads again.
         t.assets.prefabs["ui_aircraft"] = &t.aircraft;
         EXPECT_NE(t.Open<views::AircraftScreen>("ui_aircraft"), nullptr);
         // The failed attempt and the retry each count as a load. A view still marked as loading
         // would have joined the dead request and left this at 1.
         EXPECT_EQ(t.Loads("ui_aircraft"), 2);
         EXPECT_FALSE(t.ui->ScreenBlockerActive());
     }},
    {"HideAllPopUpsCopesWithPopUpsThatCloseAtOnce",
     [](UIManagerTest& t) {
         t.ui->ShowPopUp(t.settings);
         engine::Ref<UIScreen> quick = t.Open<views::InstantPopUp>("ui_instant");
         engine::Ref<UIScreen> box = t.Open<views::LootBoxPopUp>("ui_lootbox");
         ASSERT_TRUE(quick && box);
         // The instant pop-up leaves the stack while the manager is still going through it, and
         // the other two leave later. The walk must neither skip a pop-up nor touch one that is
         // gone.
         t.ui->HideAllPopUps(true);
         t.Settle();
         EXPECT_FALSE(quick);
         EXPECT_FALSE(box);
         EXPECT_FALSE(t.settings->IsOpened());
         EXPECT_EQ(t.ui->PopUpStackCount(), 0u);
         EXPECT_EQ(t.ui->PopUpSortOrder(), 15);
         EXPECT_EQ(t.ui->LoadedPopUpCount(), 0u);
     }},
    {"ALoadedPopUpShownAgainDuringItsHideSurvives",
     [](UIManagerTest& t) {
         engine::Ref<UIScreen> box = t.Open<views::LootBoxPopUp>("ui_lootbox");
         // The Ref is typed as UIScreen, so the pointer is cast back. The cast is valid because
         // the view is a LootBoxPopUp.
         t.ui->HidePopUp(static_cast<fendrel::UIPopUp*>(box.Get()));
         // Two frames are 0.1 s, so the 0.25 s hide is still running when the pop-up is asked for
         // again.
         t.Frames(2);
         // No Complete follows, because the view is still loaded and is used again. Settle then
         // runs past the time at which the first hide would have ended, and that hide must no
         // longer unload the view.
         t.ui->ShowPopUpWithReference(AssetReference("ui_lootbox"), nullptr);
         t.Settle();
         ASSERT_TRUE(box);
         EXPECT_TRUE(box->IsOpened());
         EXPECT_TRUE(box->GetGameObject().ActiveSelf());
         EXPECT_EQ(t.Unloads("ui_lootbox"), 0);
     }},
    {"TheLootManagerOpensTheLootBoxPopUp",
     [](UIManagerTest& t) {
         // The row never calls the manager: it opens the pop-up in answer to the loot manager,
         // using the reference set in the fixture's constructor.
         t.loot.RequireLootBoxDisplay();
         t.assets.Complete("ui_lootbox");
         t.Frames(1);
         auto* box = t.Loaded<views::LootBoxPopUp>();
         ASSERT_NE(box, nullptr);
         EXPECT_TRUE(box->IsOpened());
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, UIManagerRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ManagerCase>& info) { return info.param.name; });

// Uses a second manager with its own views, because the fixture's manager has already registered a
// valid set.
TEST_F(UIManagerTest, TwoSceneViewsOfOneClassStopTheRegistration) {
    // The capture starts before the manager is activated, so an error logged on activation is
    // caught.
    engine::LogCapture log;
    engine::GameObject& go = engine::GameObject::Create("second", nullptr, false);
    auto& second = go.AddComponent<UIManager>();
    auto& a = uitest::MakeSceneView<views::ShopScreen>("a", &go.GetTransform());
    auto& b = uitest::MakeSceneView<views::ShopScreen>("b", &go.GetTransform());
    auto& popUp = uitest::MakeSceneView<views::SettingsPopUp>("p", &go.GetTransform());
    second.SetScreens({&a, &b});
    second.SetPopUps({&popUp});
    container.Inject(second);
    go.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Two UIViews of the same class"));
    views::SettingsPopUp* found = nullptr;
    // The pop-up has no duplicate of its own, yet the lookup still finds nothing.
    EXPECT_FALSE(second.TryGetActivePopUp(found));
}

TEST_F(UIManagerTest, ALoadedViewIsPlacedBelowTheManagersLastChild) {
    views::AircraftScreen* aircraft = Open<views::AircraftScreen>("ui_aircraft");
    ASSERT_NE(aircraft, nullptr);
    engine::Transform& root = ui->GetTransform();
    // With one loaded view the children are home, shop, settings, reward, aircraft, blocker. The
    // blocker has to stay last because later siblings are drawn in front, and it must cover the
    // loaded view as well.
    EXPECT_EQ(&root.GetChild(root.ChildCount() - 1).GetGameObject(), blocker);
    EXPECT_EQ(&root.GetChild(root.ChildCount() - 2), &aircraft->GetTransform());
}

}  // namespace
