// The main menu's tab bar over the real UI manager: a home screen placed in the scene and screens
// of the catalogue whose loads the test completes, the real aircraft collection for the upgrade
// marker, and the toasts and haptics recorded.
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"
#include "tests/game/UI/Support/UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/TabsMenuSystem/TabButtonAnimator.h"
#include "game/Scripts/UI/TabsMenuSystem/TabFrame.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButtonsInitializer.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tabtest {
// Stand-ins for the screens the tabs load.
struct AircraftScreen final : fendrel::UIScreen {};
struct SkillScreen final : fendrel::UIScreen {};
}  // namespace tabtest

namespace fendreltest {
namespace {

using engine::AssetReference;
using fendrel::TabButtonAnimator;
using fendrel::TabMenuButton;
using fendrel::UIScreen;

class RecordingToasts final : public fendrel::IMessageNotificator {
public:
    std::vector<std::pair<std::string, float>> shown;
    void ShowNotification(std::string_view text, float seconds) override {
        shown.emplace_back(text, seconds);
    }
};

class SilentSfx final : public fendrel::ISfxPlayer {
public:
    void Initialize() override {}
    engine::Task<fendrel::SfxBase*> PlaySfx(const fendrel::SfxSettings*, engine::Vector3) override {
        co_return nullptr;
    }
    engine::Task<fendrel::SfxBase*> PlaySfx(const fendrel::SfxSettings*, engine::Vector3,
                                            engine::CancellationToken) override {
        co_return nullptr;
    }
    void PlayUISfx(fendrel::AudioClipType, float) override {}
};

template <class T>
engine::PrefabBuilder CatalogueScreen(std::string key) {
    return [key](engine::BuildContext& ctx, engine::GameObject& root) {
        T& view = ctx.Add<T>(root);
        view.SetAssetReference(AssetReference(key));
        uitest::AddViewFrame(ctx, root, view);
        ctx.SetActive(root, false);
    };
}

// A tab as the bar builds it: a button, its own canvas, a layout size, an icon, a caption, the
// selected background and the two markers.
struct TabSetup {
    std::string name;
    const fendrel::LockSettings* lock = nullptr;
    std::string reference;  // empty: the tab opens the home screen
    bool lockMarkerShown = false;
};

class TabBar : public MetaGameFixture {
protected:
    static constexpr float kFrame = 0.05f;

    engine::Container container{nullptr, "scene"};
    uitest::ManualAssetManager loader;
    uitest::FakeLootManager loot;
    fendrel::UIViewContainer viewContainer;
    engine::Prefab aircraftScreen{"ui_aircraft_screen",
                                  CatalogueScreen<tabtest::AircraftScreen>("ui_aircraft_screen"),
                                  engine::RootTransform<engine::ui::RectTransform>{}};
    engine::Prefab skillScreen{"ui_skill_screen", CatalogueScreen<tabtest::SkillScreen>("ui_skill_screen"),
                               engine::RootTransform<engine::ui::RectTransform>{}};
    RecordingToasts toasts;
    uitest::CountingHaptics haptics;
    SilentSfx sfx;
    uitest::ScriptedSkills skills;
    fendrel::AircraftInitializer* aircraft = nullptr;
    fendrel::UIManager* ui = nullptr;
    fendrel::HomeScreen* home = nullptr;
    fendrel::TabMenuButtonsInitializer* bar = nullptr;
    std::map<std::string, TabMenuButton*> tabs;

    // The roster: one unlocked, equipped aircraft at `level`, with cards and coins for its next level.
    void Author(int level) {
        AddSettings("A", AircraftJson({.id = "A", .unlocked = true, .equipped = true}));
        AddSettings("roster", RosterJson({"A"}));
        AddSettings("lock_level2", R"({"$type": "LockSettings", "_level": 2})");
        AddSettings("lock_mission3", R"({"$type": "LockSettings", "_mission": 3})");
        AddSettings("lock_soon", R"({"$type": "LockSettings", "_lockCompletely": true})");
        Open();
        aircraft = &Make<fendrel::AircraftInitializer>([&](fendrel::AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<fendrel::AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
        Data().AircraftDatas.AircraftDataList.at(0).Level = level;
        Slot("item_card_plane").AddAmount(1000);
        Slot("item_coin").AddAmount(100000);
    }

    void MakeManager() {
        for (engine::Prefab* p : {&aircraftScreen, &skillScreen}) {
            loader.prefabs[p->Name()] = p;
        }
        container.Bind<fendrel::IAssetManager>().FromInstance(loader);
        container.Bind<fendrel::ILootManager>().FromInstance(loot);
        engine::GameObject& go = engine::GameObject::Create("UIManager", nullptr, false);
        ui = &go.AddComponent<fendrel::UIManager>();
        home = &uitest::MakeSceneView<fendrel::HomeScreen>("home", &go.GetTransform());
        ui->SetScreens({home});
        ui->SetUIViewContainer(&viewContainer);
        ui->SetScreenBlocker(&engine::GameObject::Create("blocker", &go.GetTransform(), false));
        container.Inject(*ui);
        go.SetActive(true);
    }

    TabMenuButton& AddTab(engine::Transform& parent, const TabSetup& setup) {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>(setup.name, &parent);
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        auto& layout = go.AddComponent<engine::ui::LayoutElement>();
        layout.SetPreferredWidth(195);
        layout.SetPreferredHeight(140);
        TabButtonAnimator::Parts look;
        look.canvas = &canvas;
        look.layoutElement = &layout;
        look.iconImage = &uitest::UiPart<engine::ui::Image>(&go.GetTransform(), "Icon");
        look.textLabel = &uitest::UiPart<engine::ui::Text>(&go.GetTransform(), "Caption");
        look.selectedBack = &uitest::UiPart<engine::ui::Image>(&go.GetTransform(), "Back");
        look.selectedBackRect = &static_cast<engine::ui::RectTransform&>(look.selectedBack->GetTransform());
        look.selectedBackRect->GetGameObject().SetActive(false);
        auto& animator = go.AddComponent<TabButtonAnimator>();
        animator.SetParts(std::move(look));

        auto& tab = go.AddComponent<TabMenuButton>();
        TabMenuButton::Parts parts;
        parts.button = &go.AddComponent<engine::ui::Button>();
        parts.uiManager = ui;
        parts.tabButtonAnimator = &animator;
        if (setup.reference.empty()) {
            parts.uiScreen = home;
        } else {
            parts.assetReference = AssetReference(setup.reference);
        }
        parts.lockSettings = setup.lock;
        parts.locked = &uitest::UiObject(&go.GetTransform(), "Locked");
        parts.locked->SetActive(setup.lockMarkerShown);
        parts.actionIndicator = &uitest::UiObject(&go.GetTransform(), "Upgrade");
        parts.actionIndicator->SetActive(false);
        tab.SetParts(std::move(parts));
        tabs[setup.name] = &tab;
        return tab;
    }

    // The bar with its tabs, created as the main menu opens with the home screen.
    void MakeBar(const std::vector<TabSetup>& setups) {
        MakeManager();
        ui->ShowScreen(home);
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Tabs", nullptr, false);
        bar = &go.AddComponent<fendrel::TabMenuButtonsInitializer>();
        fendrel::TabMenuButtonsInitializer::Parts parts;
        for (const TabSetup& setup : setups) {
            parts.tabButtons.emplace_back(&AddTab(go.GetTransform(), setup));
        }
        if (tabs.contains("Aircraft")) {
            parts.aircraftTabButton = tabs["Aircraft"];
        }
        if (tabs.contains("Skills")) {
            parts.skillTabButton = tabs["Skills"];
        }
        bar->SetParts(std::move(parts));
        bar->Construct(toasts, save, aircraft, &skills, haptics, sfx);
        go.SetActive(true);
        Frames(10);
    }

    // The shipped bar's three tabs that matter here, at GlobalLevel 2 (all three open), the
    // aircraft at `aircraftLevel`.
    void MakeShippedBar(int aircraftLevel = 1) {
        Author(aircraftLevel);
        Data().ProgressData.GlobalLevel = 2;
        MakeBar({{.name = "Aircraft",
                  .lock = Load<fendrel::LockSettings>("lock_level2"),
                  .reference = "ui_aircraft_screen"},
                 {.name = "Home", .reference = {}},
                 {.name = "Skills",
                  .lock = Load<fendrel::LockSettings>("lock_level2"),
                  .reference = "ui_skill_screen"}});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
    // A tap, then long enough for every animation of the bar and the views to end.
    void Tap(const std::string& name) {
        tabs.at(name)->GetParts().button->Invoke();
        for (const char* key : {"ui_aircraft_screen", "ui_skill_screen"}) {
            loader.Complete(key);
        }
        Frames(10);
    }

    const TabButtonAnimator::Parts& Look(const std::string& name) {
        return tabs.at(name)->GetParts().tabButtonAnimator->GetParts();
    }
    // Selected: the background up at full size and opacity, the caption shown, the tab widened.
    bool Selected(const std::string& name) {
        const TabButtonAnimator::Parts& look = Look(name);
        const bool shown = look.selectedBackRect->GetGameObject().ActiveSelf();
        if (shown) {
            EXPECT_FLOAT_EQ(look.selectedBack->GetColor().a, 1.0f) << name;
            EXPECT_FLOAT_EQ(look.selectedBackRect->LocalScale().x, 1.0f) << name;
            EXPECT_FLOAT_EQ(look.textLabel->GetColor().a, 1.0f) << name;
            EXPECT_FLOAT_EQ(look.layoutElement->MinWidth(), 300.0f) << name;
            EXPECT_TRUE(look.canvas->OverrideSorting()) << name;
        } else {
            EXPECT_FLOAT_EQ(look.textLabel->GetColor().a, 0.0f) << name;
            EXPECT_LT(look.layoutElement->MinWidth(), 300.0f) << name;
            EXPECT_FALSE(look.canvas->OverrideSorting()) << name;
        }
        return shown;
    }
    int Loads(const std::string& key) {
        return static_cast<int>(std::count(loader.loads.begin(), loader.loads.end(), key));
    }
};

struct TabLockCase {
    const char* lock;  // the tab's lock fields; null: a tab without a lock
    int level, mission, chapter;
    bool locked;
    const char* toast;
};

class TabLocks : public TabBar, public ::testing::WithParamInterface<TabLockCase> {};

// The lock marker shows exactly while the lock holds, and a tap on a locked tab gives its toast
// for a second and nothing else: no buzz, no load, the home screen still current.
TEST_P(TabLocks, TheMarkerAndTheTapFollowTheLock) {
    const TabLockCase& c = GetParam();
    if (c.lock != nullptr) {
        AddSettings("lock_row", std::string(R"({"$type": "LockSettings", )") + c.lock + "}");
    }
    Author(1);
    fendrel::ProgressData& progress = Data().ProgressData;
    progress.GlobalLevel = c.level;
    progress.Mission = c.mission;
    progress.Chapter = c.chapter;
    // A tab without a lock leaves its marker as the scene has it: shown here, so that shows.
    MakeBar({{.name = "Tab",
              .lock = c.lock != nullptr ? Load<fendrel::LockSettings>("lock_row") : nullptr,
              .reference = "ui_aircraft_screen",
              .lockMarkerShown = c.lock == nullptr}});
    EXPECT_EQ(tabs["Tab"]->GetParts().locked->ActiveSelf(), c.locked || c.lock == nullptr);
    EXPECT_EQ(tabs["Tab"]->IsLocked(), c.locked);

    Tap("Tab");
    if (c.locked) {
        EXPECT_EQ(toasts.shown, (std::vector<std::pair<std::string, float>>{{c.toast, 1.0f}}));
        EXPECT_TRUE(haptics.played.empty());
        EXPECT_TRUE(loader.loads.empty());
        EXPECT_EQ(ui->CurrentScreen(), home);
        EXPECT_FALSE(Selected("Tab"));
    } else {
        EXPECT_TRUE(toasts.shown.empty());
        EXPECT_EQ(haptics.played, (std::vector<fendrel::HapticTypes>{fendrel::HapticTypes::MediumImpact}));
        EXPECT_EQ(Loads("ui_aircraft_screen"), 1);
        EXPECT_NE(dynamic_cast<tabtest::AircraftScreen*>(ui->CurrentScreen()), nullptr);
        EXPECT_TRUE(Selected("Tab"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabLocks,
    ::testing::Values(
        // The pit stop's lock: a mission of the first chapter, any mission from chapter 2 on.
        TabLockCase{R"("_mission": 3)", 2, 2, 1, true, "Unlocked at Mission 3"},
        TabLockCase{R"("_mission": 3)", 3, 3, 1, false, ""},
        TabLockCase{R"("_mission": 3)", 9, 1, 2, false, ""},
        TabLockCase{R"("_mission": 3)", 20, 2, 3, false, ""},
        // The aircraft and skill tabs' lock.
        TabLockCase{R"("_level": 2)", 1, 2, 1, true, "Unlocked at Lvl 2"},
        TabLockCase{R"("_level": 2)", 2, 2, 1, false, ""},
        // With a level, the chapter is neither tested nor described.
        TabLockCase{R"("_level": 2, "_chapter": 3)", 2, 1, 1, false, ""},
        TabLockCase{R"("_level": 2, "_chapter": 3)", 1, 1, 5, true, "Unlocked at Lvl 2"},
        TabLockCase{R"("_chapter": 2)", 30, 8, 1, true, "Unlocked at Chapter 2"},
        TabLockCase{R"("_lockCompletely": true)", 99, 1, 9, true, "Coming Soon!"},
        TabLockCase{nullptr, 1, 1, 1, false, ""}));

// The UI manager ignores a show of the current screen: the tap still buzzes, and the home tab
// stays selected.
TEST_F(TabBar, TheCurrentScreensTabOnlyBuzzes) {
    MakeShippedBar();
    EXPECT_TRUE(Selected("Home"));
    Tap("Home");
    EXPECT_EQ(haptics.played, (std::vector<fendrel::HapticTypes>{fendrel::HapticTypes::MediumImpact}));
    EXPECT_TRUE(toasts.shown.empty());
    EXPECT_TRUE(loader.loads.empty());
    EXPECT_EQ(ui->CurrentScreen(), home);
    EXPECT_TRUE(home->IsOpened());
    EXPECT_TRUE(Selected("Home"));
}

TEST_F(TabBar, TheLastAircraftUpgradeClearsTheMarker) {
    MakeShippedBar(9);
    const auto& marker = tabs["Aircraft"]->GetParts().actionIndicator;
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_FALSE(tabs["Skills"]->GetParts().actionIndicator->ActiveSelf());
    aircraft->AddUpgrade("A", 9);  // level 10, the last
    EXPECT_FALSE(marker->ActiveSelf());
}

// Every select shows the background again, though the unselect before it faded it out.
TEST_F(TabBar, AReselectedTabShowsItsBackgroundAgain) {
    MakeShippedBar();
    EXPECT_FALSE(Selected("Aircraft"));
    Tap("Aircraft");
    EXPECT_TRUE(Selected("Aircraft"));
    EXPECT_FALSE(Selected("Home"));
    Tap("Home");
    EXPECT_FALSE(Selected("Aircraft"));
    EXPECT_FLOAT_EQ(Look("Aircraft").selectedBack->GetColor().a, 0.0f);
    EXPECT_TRUE(Selected("Home"));
    Tap("Aircraft");
    EXPECT_TRUE(Selected("Aircraft"));
    EXPECT_FALSE(Selected("Home"));
}

// Each load hands the tab a new screen: it listens to the hide of the newest one only.
TEST_F(TabBar, EachLoadMovesTheHideSubscriptionToTheNewScreen) {
    MakeShippedBar();
    Tap("Aircraft");
    engine::Ref<UIScreen> first = tabs["Aircraft"]->LoadedScreen();
    ASSERT_TRUE(first);
    Tap("Home");  // going home destroys the loaded screen
    EXPECT_FALSE(first);
    Tap("Aircraft");
    engine::Ref<UIScreen> second = tabs["Aircraft"]->LoadedScreen();
    ASSERT_TRUE(second);
    EXPECT_EQ(Loads("ui_aircraft_screen"), 2);
    EXPECT_TRUE(Selected("Aircraft"));

    // Another tab's screen over it: the aircraft tab lets go, the skill tab takes over.
    Tap("Skills");
    EXPECT_FALSE(Selected("Aircraft"));
    EXPECT_TRUE(Selected("Skills"));
    Tap("Home");
    EXPECT_FALSE(Selected("Skills"));
    EXPECT_TRUE(Selected("Home"));
}

// A screen opened over a loaded one returns to it from the history: its tab is selected again
// (the bar would show no tab at all), and lets go again when the screen next hides.
TEST_F(TabBar, ALoadedScreenBackFromTheHistorySelectsItsTabAgain) {
    MakeShippedBar();
    Tap("Skills");
    Tap("Aircraft");
    ASSERT_FALSE(Selected("Skills"));
    ui->ReturnScreen(ui->CurrentScreen());  // the aircraft screen's close button
    Frames(10);
    EXPECT_EQ(ui->CurrentScreen(), tabs["Skills"]->LoadedScreen());
    EXPECT_TRUE(Selected("Skills"));
    EXPECT_FALSE(Selected("Aircraft"));
    EXPECT_EQ(Loads("ui_skill_screen"), 1);

    Tap("Aircraft");
    EXPECT_FALSE(Selected("Skills"));
    EXPECT_TRUE(Selected("Aircraft"));
    Tap("Home");
    EXPECT_FALSE(Selected("Aircraft"));
    EXPECT_TRUE(Selected("Home"));
}

TEST(TabFrameMove, BlendsOntoTheMovingTargetThenSnaps) {
    engine::Engine engine;
    engine::GameObject& target = engine::GameObject::Create("Tab");
    engine::GameObject& go = engine::GameObject::Create("Frame");
    auto& frame = go.AddComponent<fendrel::TabFrame>();
    target.GetTransform().SetPosition({100, 0, 0});
    engine.Frame(0.125f);
    frame.MoveTo(target.GetTransform());  // starts where it stands, a frame's time along
    EXPECT_FLOAT_EQ(go.GetTransform().Position().x, 0.0f);
    engine.Frame(0.125f);
    EXPECT_NEAR(go.GetTransform().Position().x, 50.0f, 1e-3f);
    target.GetTransform().SetPosition({200, 0, 0});  // the tab grows while the frame moves
    engine.Frame(0.125f);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().x, 200.0f);
    EXPECT_FALSE(frame.IsMoving());
}

}  // namespace
}  // namespace fendreltest
