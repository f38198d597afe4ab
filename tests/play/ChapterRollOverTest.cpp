// The end of a chapter in the running game: a win of the chapter's last mission, from the level's
// end signal to the NEXT tap, reloads to a home screen on the next chapter's first mission.
#include "tests/play/MenuSaves.h"
#include "tests/play/PlaySupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/Analytics/AnalyticsLevelName.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/Buttons/MissionViewButton.h"
#include "game/Scripts/UI/Buttons/ProgressButton.h"
#include "game/Scripts/UI/Displays/LevelDisplay.h"
#include "game/Scripts/UI/PopUps/ProgressPopUp.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/WinScreen.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <gtest/gtest.h>

namespace {

using playtest::GameRun;
using playtest::TempFolder;

// Runs two games on one save folder: the first writes a save at the end of chapter one, the second
// loads it, wins the level and taps on to chapter two. Tap takes fractions of a 1080 by 1920
// screen and runs one frame so that the tap is acted on. The lookups return null while their
// target is missing, so they double as wait conditions. Screens are looked up again after each
// wait, because the reload replaces them.
void Tap(GameRun& run, float x, float y) {
    engine::ui::EventSystem::Current().Tap({x * 1080.0f, y * 1920.0f});
    run.Frame();
}

// Searches the roots of the active scene and their children, inactive ones included, and returns
// the first manager or null.
fendrel::UIManager* Ui(GameRun& run) {
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        if (auto* ui = root->GetComponentInChildren<fendrel::UIManager>(true)) {
            return ui;
        }
    }
    return nullptr;
}

// Returns the current screen only if it is of the requested type and active together with its
// parents. No manager, no screen, another type and a hidden screen all give null.
template <class TScreen>
TScreen* Shown(GameRun& run) {
    fendrel::UIManager* ui = Ui(run);
    auto* screen = ui != nullptr ? dynamic_cast<TScreen*>(ui->CurrentScreen()) : nullptr;
    return screen != nullptr && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
}

// A reference to the live record of this run: writes through it are what Save stores, and it must
// not be used after the run has ended.
fendrel::PersistentData& Data(GameRun& run) {
    return run.Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
}

// A save on the first chapter's last mission, with coins in hand and every game upgrade bought up.
void SaveAtTheLastMission(const std::filesystem::path& folder) {
    // Local to this function, so the first game is gone before the caller starts the second on the
    // same folder.
    GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    fendrel::PersistentData& data = Data(first);
    playtest::SetMenuProgress(data, 20, 8);
    // Written after SetMenuProgress, so these values hold whatever that helper puts into the same
    // fields.
    data.ProgressData.Chapter = 1;
    data.ProgressData.ChapterLevel = 20;
    data.ProgressData.MissionLevel = 3;
    // With an empty list this loop and the one that checks the reset would both do nothing, and
    // the test would prove nothing about upgrades.
    ASSERT_FALSE(data.UpgradesData.UpgradeDatas.empty());
    for (fendrel::UpgradeData& upgrade : data.UpgradesData.UpgradeDatas) {
        // Both values differ from the level 1 and step 0 expected after the roll-over, so a reset
        // that did not happen would show.
        upgrade.Level = 4;
        upgrade.Step = 1;
    }
    first.Project().Resolve<fendrel::IInventory>().GetAllSlots()[0].AddAmount(900);
    first.Project().Resolve<fendrel::ISaveLoadService>().Save();
}

TEST(ChapterRollOver, WinningTheLastMissionStartsTheNextChapterWithTheRunsCoinsAndUpgradesGone) {
    TempFolder save("rollover");
    SaveAtTheLastMission(save.Path());
    GameRun run(save.Path());
    ASSERT_TRUE(
        run.RunUntil([&] { return run.In<fendrel::MainMenuState>() && Shown<fendrel::HomeScreen>(run); }));
    EXPECT_EQ(Shown<fendrel::HomeScreen>(run)->GetParts().chapterDisplay->Label()->GetText(), "Chapter 1");
    // Confirms that the coins survived the save; without this, the zero at the end could simply
    // mean they were never loaded.
    ASSERT_EQ(run.Project().Resolve<fendrel::IInventory>().GetAllSlots()[0].CurrentAmount(), 900);
    run.Frames(30);

    // The pointer is held down across frames until gameplay starts, and is released only then,
    // unlike Tap, which presses and lets go at once.
    engine::ui::EventSystem::Current().SetPointer(true, {0.5f * 1080.0f, 0.17f * 1920.0f});
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }, 30));
    engine::ui::EventSystem::Current().SetPointer(false, {0.5f * 1080.0f, 0.17f * 1920.0f});
    run.Frames(30);
    // What the finish raises when the level is won.
    engine::Scene* game = run.Engine().FindScene("Game");
    ASSERT_NE(game, nullptr);
    // The signal is fired on the bus from the "Game" scene's own container, reached through its
    // context and not through the project.
    engine::SceneContext::Find(*game)
        ->GetContainer()
        .Resolve<engine::SignalBus>()
        .Fire<fendrel::WinLevelSignal>();
    ASSERT_TRUE(run.RunUntil([&] { return Shown<fendrel::WinScreen>(run) != nullptr; }, 120));
    run.Frames(30);
    // Turns false when the win screen is destroyed. The wait below needs that as well as a home
    // screen, so it cannot end while the old scene still stands.
    const engine::Ref<fendrel::WinScreen> win(Shown<fendrel::WinScreen>(run));
    Tap(run, 0.50f, 0.17f);
    ASSERT_TRUE(run.RunUntil([&] { return !win && Shown<fendrel::HomeScreen>(run) != nullptr; }, 600));
    run.Frames(10);

    const fendrel::PersistentData& data = Data(run);
    EXPECT_EQ(data.ProgressData.Chapter, 2);
    EXPECT_EQ(data.ProgressData.Mission, 1);
    EXPECT_EQ(data.ProgressData.ChapterLevel, 1);
    EXPECT_EQ(data.ProgressData.MissionLevel, 1);
    // The save stood at 20, so one win makes it 21: the global level goes on counting while the
    // chapter's own counters start again at 1.
    EXPECT_EQ(data.ProgressData.GlobalLevel, 21);
    EXPECT_EQ(fendrel::AnalyticsLevelName(data.ProgressData, data.TutorialProgressData), "ch2_m1_lv1");
    EXPECT_EQ(run.Project().Resolve<fendrel::IInventory>().GetAllSlots()[0].CurrentAmount(), 0);
    for (const fendrel::UpgradeData& upgrade : data.UpgradesData.UpgradeDatas) {
        EXPECT_EQ(upgrade.Level, 1) << upgrade.Id;
        EXPECT_EQ(upgrade.Step, 0) << upgrade.Id;
    }

    // The board and the progress pop-up show the new chapter.
    fendrel::HomeScreen* home = Shown<fendrel::HomeScreen>(run);
    EXPECT_EQ(home->GetParts().chapterDisplay->Label()->GetText(), "Chapter 2");
    EXPECT_EQ(home->GetParts().progressButton->GetParts().label->GetText(), "Dust Gate 1");
    Tap(run, 0.50f, 0.82f);
    // Filled in by TryGetActivePopUp. The wait goes on until the pop-up is fully opened, and only
    // then are its labels read.
    fendrel::ProgressPopUp* progress = nullptr;
    ASSERT_TRUE(run.RunUntil(
        [&] { return Ui(run)->TryGetActivePopUp(progress) && progress != nullptr && progress->IsOpened(); },
        120));
    EXPECT_EQ(progress->GetParts().chapterLabel->GetText(), "Chapter 2");
    // Asserted before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(progress->MissionViews().size(), 8u);
    EXPECT_EQ(progress->MissionViews().front()->GetParts().titleLabel->GetText(), "Dust Gate 1");
}

}  // namespace
