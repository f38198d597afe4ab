// The tab bar in the running game: where it is shown, what each tab's tap point reaches with any
// tab selected, the locks' toasts on a save just past the introduction, and the load-time checks
// of its authored data.
#include "tests/play/MenuSaves.h"
#include "tests/play/PlaySupport.h"

#include "content/ContentLibrary.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/MessageNotifications/MessageNotificator.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/PitStopScreen.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using playtest::GameRun;
using playtest::TempFolder;

// Plays the real game from a temporary save folder and checks the tab bar through raycasts and
// taps at fixed screen points. One run writes the wanted progress and ends, then a second run on
// the same folder loads it and is polled until the home screen shows, so the tests see progress
// that went through a save. The table ties each point to the name of its tab's object and a check
// for the screen it opens. The last test plays no game: it opens a small handwritten catalogue and
// searches the validator's report.
struct TabPoint {
    const char* name;
    // A fraction of the screen width, not pixels; At() does the scaling.
    float x;
    // Whether the current screen is the one this tab opens.
    bool (*opened)(const fendrel::UIScreen*);
};
// Captures nothing, so each instance fits the table's plain function pointer. A null screen gives
// false, because dynamic_cast of null is null, so it can be polled while no screen is current.
template <class T>
bool Is(const fendrel::UIScreen* screen) {
    return dynamic_cast<const T*>(screen) != nullptr;
}
// The tap scripts' points, all at y 0.035.
constexpr TabPoint kTabPoints[] = {{"Shop", 0.09f, nullptr},
                                   {"Aircraft", 0.32f, &Is<fendrel::AircraftScreen>},
                                   {"Home", 0.50f, &Is<fendrel::HomeScreen>},
                                   {"Skills", 0.68f, &Is<fendrel::SkillScreen>},
                                   {"PitStop", 0.91f, &Is<fendrel::PitStopScreen>}};
constexpr float kTabY = 0.035f;

// Turns screen fractions into pixels of the 1080 x 1920 reference: the home tab's (0.50, 0.035)
// becomes (540, 67.2).
engine::Vector2 At(float x, float y) {
    return {x * 1080.0f, y * 1920.0f};
}

// Searches the active scene afresh on each call, so no reference is held from one call to the
// next. Throws when there is no manager, which lets callers use the result without a check.
fendrel::UIManager& Ui(GameRun& run) {
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        if (auto* ui = root->GetComponentInChildren<fendrel::UIManager>(true)) {
            return *ui;
        }
    }
    throw std::runtime_error("no UI manager");
}

// The ray may hit a child of the tab, such as its icon, so the search climbs to the owning button.
// Null means that nothing was hit, or that the object hit belongs to no tab, as when something
// else covers the bar.
fendrel::TabMenuButton* TabAt(float x) {
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::Current().Raycast(At(x, kTabY));
    engine::GameObject* object = hit.gameObject.Get();
    return object != nullptr ? object->GetComponentInParent<fendrel::TabMenuButton>(true) : nullptr;
}

// Runs a single frame after the tap; a caller expecting a slower effect waits for it with Frames
// or RunUntil.
void Tap(GameRun& run, float x) {
    engine::ui::EventSystem::Current().Tap(At(x, kTabY));
    run.Frame();
}

// Polled from the first frames of a run, so the state is tested first: Ui() throws where the scene
// has no manager yet.
bool HomeShown(GameRun& run) {
    if (!run.In<fendrel::MainMenuState>()) {
        return false;
    }
    auto* home = dynamic_cast<fendrel::HomeScreen*>(Ui(run).CurrentScreen());
    return home != nullptr && home->GetGameObject().ActiveInHierarchy();
}

// A save past the introduction at `level` and `mission` of chapter 1.
void Prepare(const std::filesystem::path& folder, int level, int mission) {
    // Local to this function, so this run is over before Start opens its own on the same folder.
    GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    // Changes only the data in memory; the Save below is what carries it to the next run.
    playtest::SetMenuProgress(saveLoad.PersistentData(), level, mission);
    saveLoad.Save();
}

class TabBarRun : public ::testing::Test {
protected:
    void Start(int level, int mission) {
        Prepare(save.Path(), level, mission);
        run = std::make_unique<GameRun>(save.Path());
        ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }));
        // HomeShown turns true as soon as the screen is current and active, so the bar gets thirty
        // more frames before its points are probed.
        run->Frames(30);
    }
    // Every tab point reaches its own tab.
    void ExpectEveryPointInItsTab(const char* selected) {
        for (const TabPoint& point : kTabPoints) {
            fendrel::TabMenuButton* tab = TabAt(point.x);
            ASSERT_NE(tab, nullptr) << point.name << " with " << selected << " selected";
            EXPECT_EQ(tab->GetGameObject().Name(), point.name) << "with " << selected << " selected";
        }
    }

    // Declared before the run so that it is destroyed after it: the folder outlives the game that
    // uses it.
    TempFolder save{"tabs"};
    std::unique_ptr<GameRun> run;
};

TEST_F(TabBarRun, LockedTabsAnswerWithTheirLocksToastJustAfterTheIntroduction) {
    // Level 1 and mission 2 are each one short of the locks' thresholds, level 2 and mission 3.
    Start(1, 2);
    ExpectEveryPointInItsTab("Home");
    auto* toasts =
        dynamic_cast<fendrel::MessageNotificator*>(&run->Project().Resolve<fendrel::IMessageNotificator>());
    ASSERT_NE(toasts, nullptr);
    const std::pair<float, const char*> expected[] = {{0.09f, "Coming Soon!"},
                                                      {0.32f, "Unlocked at Lvl 2"},
                                                      {0.68f, "Unlocked at Lvl 2"},
                                                      {0.91f, "Unlocked at Mission 3"}};
    for (const auto& [x, text] : expected) {
        fendrel::TabMenuButton* tab = TabAt(x);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->GetParts().locked->ActiveSelf()) << text;
        Tap(*run, x);
        // Gives the toast a few frames to take its text. Home must still be showing afterwards: a
        // locked tab answers but does not navigate.
        run->Frames(5);
        EXPECT_EQ(toasts->GetParts().messageLabel->GetText(), text);
        EXPECT_TRUE(HomeShown(*run)) << text;
    }
    EXPECT_FALSE(TabAt(0.50f)->GetParts().locked->ActiveSelf());
}

TEST_F(TabBarRun, EachOpenTabOpensItsScreenFromHomeAndHomeComesBack) {
    // Exactly the thresholds the toasts name, so this also proves that the locks open at the limit
    // and not one past it.
    Start(2, 3);
    for (const TabPoint& point : kTabPoints) {
        const std::string name = point.name;
        // The shop has no screen check, and calling its null pointer would crash; home is where
        // each turn starts.
        if (name == "Shop" || name == "Home") {
            continue;
        }
        EXPECT_FALSE(TabAt(point.x)->GetParts().locked->ActiveSelf()) << name;
        Tap(*run, point.x);
        ASSERT_TRUE(run->RunUntil([&] { return point.opened(Ui(*run).CurrentScreen()); }, 60)) << name;
        EXPECT_TRUE(Ui(*run).CurrentScreen()->IsOpened()) << name;
        run->Frames(30);
        // Probed again with this tab selected, since the selection may change how much room each
        // tab takes.
        ExpectEveryPointInItsTab(point.name);
        Tap(*run, 0.50f);
        ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }, 60)) << name;
        run->Frames(30);
    }
}

TEST_F(TabBarRun, TheBarShowsInTheMainMenuOnly) {
    Start(1, 2);
    // Climbs from the home tab to the canvas named BottomTabs. Both conditions count, so a nested
    // canvas with another name does not end the climb early.
    engine::GameObject* bar = &TabAt(0.50f)->GetGameObject();
    while (bar->GetComponent<engine::ui::Canvas>() == nullptr || bar->Name() != "BottomTabs") {
        bar = &bar->GetTransform().Parent()->GetGameObject();
    }
    EXPECT_TRUE(bar->ActiveSelf());
    // Well above the tab row, at pixel (540, 326.4); this tap is expected to start the mission.
    engine::ui::EventSystem::Current().Tap(At(0.50f, 0.17f));
    ASSERT_TRUE(run->RunUntil([&] { return run->In<fendrel::GameplayState>(); }, 30));
    EXPECT_FALSE(bar->ActiveSelf());
}

// Authored data the bar cannot work with is refused at load, naming the file and field.
TEST(TabBarContent, IsRefusedWithALateTutorialLockOrNothingToOpen) {
    engine::Engine engine;
    content::RegisterAll();
    fendreltest::TempFolder folder;
    // Level 3 is one above the highest level the Aircraft and Skills tabs accept, while the other
    // two locks draw no check here. The stream is a temporary, closed at the end of the statement,
    // so the file is complete before the catalogue opens.
    std::ofstream(folder.Path() / "locks.json") << R"({
        "lock_level2": {"$type": "LockSettings", "_level": 3},
        "lock_mission3": {"$type": "LockSettings", "_mission": 3},
        "lock_soon": {"$type": "LockSettings", "_lockCompletely": true}})";
    // Lists locks and a scene but no screens, which leaves the Aircraft, Skills and PitStop tabs
    // with nothing to open.
    std::ofstream(folder.Path() / "manifest.json") << R"({"settings": {
        "lock_level2": "locks.json#lock_level2", "lock_mission3": "locks.json#lock_mission3",
        "lock_soon": "locks.json#lock_soon"}, "scenes": {"Game": "game"}})";
    const engine::Catalogue catalogue = engine::Catalogue::Open(folder.Path().string());
    // Searched by substring, so further problems caused by so bare a manifest do not disturb the
    // checks.
    const std::string report = engine::ContentValidator(catalogue).ValidateAll().ToString();
    EXPECT_NE(report.find("locks.json#lock_level2"), std::string::npos) << report;
    EXPECT_NE(report.find("_level: is at most 2 on the Aircraft tab"), std::string::npos) << report;
    EXPECT_NE(report.find("_level: is at most 2 on the Skills tab"), std::string::npos) << report;
    for (const char* tab : {"Aircraft", "Skills", "PitStop"}) {
        EXPECT_NE(report.find(std::string("BottomTabs/") + tab + " (TabMenuButton): _assetReference"),
                  std::string::npos)
            << tab << "\n"
            << report;
    }
    // The shop never opens and home is the scene's: neither needs a screen.
    EXPECT_EQ(report.find("BottomTabs/Shop"), std::string::npos) << report;
    EXPECT_EQ(report.find("BottomTabs/Home"), std::string::npos) << report;
}

}  // namespace
