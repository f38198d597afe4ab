/*
 * Drives the real state machine through menu, level, win, loss and reload, and checks the state it
 * is in, the journal of the fakes and the time that passes. The fixture binds long-lived services
 * in a project container and builds a scene container on top, which can be dropped and rebuilt to
 * play a scene reload. Tests fire signals or press screen buttons, then advance frames by hand,
 * since a state change shows after a frame and not inside the signal. Machine() first creates the
 * machine, and Run() then starts the flow.
 */
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Clock.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/save/SaveFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Factories/States/StateFactory.h"
#include "game/Scripts/Installers/SignalsInstaller.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"
#include "game/Scripts/Services/Offline/OfflineService.h"
#include "game/Scripts/Services/SaveLoad/AutoSaveLoadService.h"
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/PlayerDeathSignal.h"
#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/game/Infrastructure/GameHandler/GameFlowFakes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fendrel;
using namespace fendreltest;

namespace {

// Length of one test frame in seconds. Frame counts are to be read against it: 20 frames make one
// second, and time checks can be no finer than 0.05.
constexpr float kDt = 0.05f;

// One "Game" scene over a project context, composed the way the game binds them; the services that
// other parts of the game provide are fakes.
class GameFlow : public ::testing::Test {
protected:
    // The order of the members matters. The engine comes first because the game objects below are
    // created in it, and the journal comes before the fakes that refer to it. Destruction runs in
    // reverse, so the scene container goes before the project container, the services and the
    // engine.
    engine::Engine engine;
    Journal journal;
    TempFolder folder;
    engine::FakeClock clock{Utc(2024, 2, 28, 13, 0, 0)};
    engine::SaveFile saveFile{folder.Path(), "save.json"};

    engine::GameObject& projectObject = engine::GameObject::Create("project");
    CoroutineRunner& runner = projectObject.AddComponent<CoroutineRunner>();
    OfflineService& offline = projectObject.AddComponent<OfflineService>();
    UIBlocker& blocker = projectObject.AddComponent<UIBlocker>();
    engine::GameObject& blockImage = engine::GameObject::CreateWith<engine::ui::RectTransform>("block image");
    AlphaScreenFader& fader = engine::GameObject::Create("curtain").AddComponent<AlphaScreenFader>();
    SignalsInstaller& signals = engine::GameObject::Create("signals").AddComponent<SignalsInstaller>();

    FakeAssetManager assets{journal};
    FakeChapterManager chapters{journal};
    FakeDailyRewardManager daily{journal};
    FakeAircraftInitializer aircraft{journal};
    FakeSceneLoader sceneLoader{journal};
    FakeUIManager ui{journal};
    FakeFollowingCamera camera{journal};
    FakeInputService input;

    engine::Container project{nullptr, "project"};
    std::unique_ptr<engine::Container> scene;
    // Owns nothing. BuildScene() sets it anew for each scene container, so it must not be used
    // between scene.reset() and the next BuildScene().
    engine::SignalBus* bus = nullptr;
    // Counts StartLevelSignal on the current bus. It is not reset by BuildScene(), so it adds up
    // over reloads within one test.
    int levelStarts = 0;
    engine::Subscription levelStarted;

    void SetUp() override {
        // The image is attached here because the blocker is created as a bare component. A test
        // can then see the block through the image object's active flag.
        blocker.SetBlockImage(&blockImage.AddComponent<engine::ui::Image>());
        project.Bind<engine::IClock>().FromInstance(clock);
        project.Bind<engine::SaveFile>().FromInstance(saveFile);
        project.Bind<ICoroutineRunner>().FromInstance(runner);
        project.Bind<IScreenFader>().FromInstance(fader);
        project.Bind<IOfflineService>().FromInstance(offline);
        project.Bind<IUIBlocker>().FromInstance(blocker);
        project.Bind<IAssetManager>().FromInstance(assets);
        project.Bind<IAircraftInitializer>().FromInstance(aircraft);
        project.Bind<IDailyRewardManager>().FromInstance(daily);
        project.Bind<IChapterManager>().FromInstance(chapters);
        // Bound by type, so the container makes the real service. Only this way can a test check
        // that nothing writes the save file.
        project.Bind<ISaveLoadService>().To<AutoSaveLoadService>().AsSingle();
        project.Bind<ISceneLoader>().FromInstance(sceneLoader);
        BuildScene();
    }

    // What a load of the "Game" scene does: a fresh scene context.
    void BuildScene() {
        // Has the project container as its parent, which must therefore outlive it. Assigning here
        // also destroys a previous scene container, if the test has not already reset it.
        scene = std::make_unique<engine::Container>(&project, "Game");
        signals.InstallBindings(*scene);
        scene->Bind<IUIManager>().FromInstance(ui);
        scene->Bind<IFollowingCamera>().FromInstance(camera);
        scene->Bind<IInputService>().FromInstance(input);
        scene->Bind<GameStateMachine>().To<GameStateMachine>().AsSingle();
        scene->Bind<IStateFactory>().To<StateFactory>().AsSingle();
        bus = &scene->Resolve<engine::SignalBus>();
        // Subscribes before any machine exists, so a start signal sent from within Run() is
        // counted too.
        levelStarted = bus->Subscribe<StartLevelSignal>([this] { ++levelStarts; });
    }

    // Marks the gameplay introduction as done in the loaded data. Call it before Run(): without
    // the mark, Run() starts the level at once, and with it the flow waits in the main menu. The
    // data belongs to the project container, so the mark outlasts a scene rebuild.
    void PassIntroduction() {
        project.Resolve<ISaveLoadService>().PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
            TutorialsManager::GameplayIntroTutorialId);
    }
    // The first call for a scene builds the machine, which enters its initial state right then;
    // later calls return the same one. It needs a live scene, so neither this nor In() may be
    // called after scene.reset() until BuildScene() has run.
    GameStateMachine& Machine() { return scene->Resolve<GameStateMachine>(); }

    template <class T>
    bool In() {
        // A machine without a current state gives false, since dynamic_cast of null is null. A
        // state derived from T would count as T.
        return dynamic_cast<T*>(Machine().CurrentState()) != nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kDt);
        }
    }
    // Frames until the journal holds `entry`; returns the real time it took, or -1.
    double RunUntil(const std::string& entry, double limitSeconds = 5) {
        // An entry that is already present gives 0 without running a frame. Tests that expect more
        // than 0 thus demand that the entry is new, and the same check catches the -1 of a
        // timeout.
        const double start = engine::Time::RealtimeSinceStartup();
        while (!Has(journal, entry)) {
            if (engine::Time::RealtimeSinceStartup() - start > limitSeconds) {
                return -1;
            }
            engine.Frame(kDt);
        }
        return engine::Time::RealtimeSinceStartup() - start;
    }
    // From a fresh save to the gameplay state.
    void StartLevel() {
        // Relies on the introduction not being marked as passed; after PassIntroduction() the flow
        // would stay in the menu and the assertion would fail. A failed assertion leaves just this
        // helper, and the calling test goes on.
        Machine().Run();
        Frames(1);
        ASSERT_TRUE(In<GameplayState>());
    }
};

TEST_F(GameFlow, BuildingTheMachineEntersTheInitializeStateAndReleasesTheUI) {
    // Blocked twice, so the check for 0 proves that the block is cleared completely and not merely
    // undone by one step. Multi-touch is switched on for the same reason: the machine has to
    // change it.
    blocker.Block();
    blocker.Block();
    engine::Input::SetMultiTouchEnabled(true);
    GameStateMachine& machine = Machine();
    EXPECT_TRUE(In<InitializeGameState>());
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(blocker.BlockState(), 0);
    EXPECT_FALSE(blockImage.ActiveSelf());
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}

TEST_F(GameFlow, FreshSaveStartsTheLevelInsideRunWithoutAHomeScreen) {
    Machine().Run();
    // The signal has been sent, but the state is still the menu: the change waits for the next
    // frame. Comparing the whole journal also rules out extra calls and a different order.
    EXPECT_TRUE(In<MainMenuState>());
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(journal, (Journal{"Aircraft.TrySubscribe", "ShowMainMenu"}));

    Frames(1);
    EXPECT_TRUE(In<GameplayState>());
    EXPECT_FALSE(Has(journal, "ShowScreen home"));
    EXPECT_EQ(journal, (Journal{"Aircraft.TrySubscribe", "ShowMainMenu", "HideMainMenu",
                                "ShowScreen gameplay", "Aircraft.TryUnsubscribe"}));
}

TEST_F(GameFlow, PassedIntroductionWaitsInTheMainMenuForPlay) {
    PassIntroduction();
    Machine().Run();
    Frames(3);
    EXPECT_TRUE(In<MainMenuState>());
    EXPECT_EQ(levelStarts, 0);
    EXPECT_TRUE(Has(journal, "ShowScreen home"));

    ui.home->OnPlayButtonPressed.Invoke();
    EXPECT_EQ(levelStarts, 1);  // heard inside the press
    EXPECT_TRUE(In<MainMenuState>());
    Frames(1);
    EXPECT_TRUE(In<GameplayState>());

    ui.home->OnPlayButtonPressed.Invoke();  // the main menu's exit let go of the button
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(GameFlow, WinAndLoseInOneFrameLoseTheLevel) {
    StartLevel();
    // Both signals go out with no frame between them, so the machine finds both outcomes at once.
    // Win is fired first and lose second; the opposite order is not covered.
    bus->Fire<WinLevelSignal>();
    bus->Fire<LoseLevelSignal>();
    Frames(1);
    EXPECT_TRUE(In<LoseState>());
}

TEST_F(GameFlow, OutcomeSignalsOutsideTheLevelChangeNothing) {
    Machine().Run();
    bus->Fire<WinLevelSignal>();  // in the main menu: nobody listens yet
    Frames(1);
    ASSERT_TRUE(In<GameplayState>());
    // One more frame inside the level: a win remembered from the menu would take effect here.
    Frames(1);
    EXPECT_TRUE(In<GameplayState>());

    bus->Fire<WinLevelSignal>();
    Frames(1);
    ASSERT_TRUE(In<WinState>());
    bus->Fire<LoseLevelSignal>();  // the gameplay state's exit stopped listening
    Frames(3);
    EXPECT_TRUE(In<WinState>());
}

// Takes the time scale as its parameter, so the same delay is measured with game time running and
// with it stopped.
class EndScreenDelay : public GameFlow, public ::testing::WithParamInterface<float> {};

TEST_P(EndScreenDelay, WinScreenShowsHalfASecondOfRealTimeAfterTheWin) {
    StartLevel();
    // Set after StartLevel(), so the level is entered at normal speed and the scale applies to the
    // win and the wait.
    engine::Time::SetTimeScale(GetParam());
    bus->Fire<WinLevelSignal>();
    Frames(1);
    ASSERT_TRUE(In<WinState>());
    EXPECT_FALSE(input.Active());
    EXPECT_TRUE(Has(journal, "Camera.RemoveTarget"));
    EXPECT_TRUE(Has(journal, "HideScreen gameplay"));
    EXPECT_TRUE(Has(journal, "HideAllPopUps"));

    const double entered = engine::Time::RealtimeSinceStartup();
    EXPECT_GT(RunUntil("ShowScreen win"), 0);
    // The screen has to appear on the first frame at or after half a second, so the delay lies
    // between 0.5 and 0.55: one frame of 0.05 is the most it can be late. The 1e-9 absorbs
    // rounding from adding up frame times.
    EXPECT_GE(ui.lastShowRealtime - entered, 0.5 - 1e-9);
    EXPECT_LT(ui.lastShowRealtime - entered, 0.5 + kDt + 1e-9);
}

// At scale 0 a wait counted in scaled time would never end, and RunUntil() would return -1.
INSTANTIATE_TEST_SUITE_P(TimeScales, EndScreenDelay, ::testing::Values(1.0f, 0.0f));

TEST_F(GameFlow, WinButtonAdvancesLevelAndMissionOnceAndReloadsWithoutCurtain) {
    StartLevel();
    bus->Fire<WinLevelSignal>();
    ASSERT_GT(RunUntil("ShowScreen win"), 0);
    // Drops the entries of the level start and the win, so the next comparison covers just what
    // the button press causes.
    journal.clear();

    ui.win->OnNextButtonPressed.Invoke();
    // No frame has run since the press, so these five calls happen inside it, progress first and
    // loading after. The scene request is not among them yet.
    EXPECT_EQ(journal, (Journal{"Daily.Complete 1", "Chapter.IncrementLevel", "Chapter.IncrementMission",
                                "QueueLoadingOperation", "LoadQueued"}));
    EXPECT_FALSE(fader.GetGameObject().ActiveSelf());
    EXPECT_EQ(fader.Alpha(), 0);
    // The scene is asked for once the loading screen has been seen.
    EXPECT_GT(RunUntil("LoadScene Game single active"), 0.45);

    ui.win->OnNextButtonPressed.Invoke();  // a second press does nothing
    EXPECT_EQ(CountOf(journal, "Daily.Complete 1"), 1);
    EXPECT_EQ(CountOf(journal, "LoadScene Game single active"), 1);

    // Has to exist before Finish(), or a completion message written during the call would be
    // missed.
    engine::LogCapture log;
    sceneLoader.Finish();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading Completed"));
    // Works after the queue has drained because the fake asset manager holds on to its last
    // operation.
    EXPECT_EQ(assets.CurrentLoadingOperation()->State(), LoadingState::Completed);
    EXPECT_TRUE(In<WinState>());  // the end states leave only by the reload
}

TEST_F(GameFlow, RetryButtonAdvancesTheLevelAndReloadsBehindTheCurtain) {
    StartLevel();
    bus->Fire<LoseLevelSignal>();
    Frames(1);
    ASSERT_TRUE(In<LoseState>());
    EXPECT_FALSE(Has(journal, "Camera.RemoveTarget"));  // the camera keeps its target
    ASSERT_GT(RunUntil("ShowScreen lose"), 0);
    journal.clear();

    ui.lose->OnRetryButtonPressed.Invoke();
    // The second press comes before any frame, so a guard that took effect a frame later would
    // show up as doubled entries below.
    ui.lose->OnRetryButtonPressed.Invoke();
    // A loss advances the level but not the mission, and unlike after a win nothing is queued yet:
    // loading waits for the curtain.
    EXPECT_EQ(journal, (Journal{"Daily.Complete 1", "Chapter.IncrementLevel"}));
    EXPECT_TRUE(fader.GetGameObject().ActiveSelf());

    EXPECT_GT(RunUntil("LoadScene Game single active"), 0.45);  // once the curtain has closed
    EXPECT_EQ(fader.Alpha(), 1);
    EXPECT_EQ(journal, (Journal{"Daily.Complete 1", "Chapter.IncrementLevel", "QueueLoadingOperation",
                                "LoadQueued", "LoadScene Game single active"}));
}

TEST_F(GameFlow, ReloadedSceneBuildsAFreshMachineAndTheOldOneNoLongerTicks) {
    StartLevel();
    bus->Fire<WinLevelSignal>();
    ASSERT_GT(RunUntil("ShowScreen win"), 0);
    ui.win->OnNextButtonPressed.Invoke();
    sceneLoader.Finish();

    // Counted right before the reset with no frame in between, so the difference comes from the
    // scene container alone. Exactly one routine has to go with it.
    const size_t routinesBefore = engine.GetScheduler().RunningRoutineCount();
    scene.reset();  // the old scene and its machine go
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), routinesBefore - 1);
    BuildScene();
    PassIntroduction();  // as the win marked it
    Machine().Run();
    Frames(2);
    EXPECT_TRUE(In<MainMenuState>());
}

TEST_F(GameFlow, SceneGoingDuringTheEndScreenWaitShowsNothing) {
    StartLevel();
    bus->Fire<WinLevelSignal>();
    // The second frame puts the flow inside the half-second wait, with the win screen still to
    // come.
    Frames(2);
    ASSERT_TRUE(In<WinState>());
    scene.reset();
    // 20 frames of 0.05 make one second, well past the half-second delay, so a wait that survived
    // the scene would have shown its screen by now.
    Frames(20);
    EXPECT_FALSE(Has(journal, "ShowScreen win"));
}

TEST_F(GameFlow, SignalsWithoutSubscribersAreSilent) {
    engine::LogCapture log;
    bus->Fire<PlayerDeathSignal>();
    // The fixture's own counter listens to this signal, so it has to be released first to leave
    // the signal without a listener. The machine is never built in this test and adds none.
    levelStarted.Unsubscribe();
    bus->Fire<StartLevelSignal>();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFlow, NothingOnTheRoadOfALevelWritesTheSaveFile) {
    StartLevel();
    bus->Fire<WinLevelSignal>();
    ASSERT_GT(RunUntil("ShowScreen win"), 0);
    ui.win->OnNextButtonPressed.Invoke();
    sceneLoader.Finish();
    Frames(2);
    // Looks for the same folder and name that the fixture gave its save file. Winning, advancing
    // and reloading have all run by now, so a write by any of them would have left the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));
}

}  // namespace
