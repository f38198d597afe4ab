// The start of the real game, from the boot scene to the main menu, with the shipped content.
#include "tests/play/PlaySupport.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/LevelArt/RandomSoundPlayer.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/Analytics/AnalyticsLevelName.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/AssetManagement/AssetManager.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"
#include "game/Scripts/Services/Audio/MusicPlayer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/LoadingScreen.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace playtest;

namespace {

// Starts whole games through GameRun on temporary save folders and checks what a start leaves
// behind: the log order, the loaded scenes, the written files, the refusal of bad content and the
// first sounds. The tests step frames with RunUntil until a predicate holds, then resolve services
// from the project container. That container is filled during the first frames, so waits test
// IsBuilt, the machine or a game state before resolving. The cast to AssetManager gives access to
// members beyond the interface; being a cast of a reference, it throws std::bad_cast if another
// class is bound.
fendrel::AssetManager& AssetManagerOf(GameRun& run) {
    return dynamic_cast<fendrel::AssetManager&>(run.Project().Resolve<fendrel::IAssetManager>());
}

// The qualification is needed: an unqualified call here would find this overload first and never
// reach the one in playtest that takes an engine.
fendrel::GameBootstrapper* FindBootstrapper(GameRun& run) {
    return playtest::FindBootstrapper(run.Engine());
}

TEST(Boot, AFreshSaveGoesFromTheBootSceneThroughTheMainMenuInTheStartUpOrder) {
    TempFolder save("fresh");
    // The capture comes before the run because GameRun already starts the game in its constructor;
    // lines written during that start would otherwise be lost to the order check below.
    engine::LogCapture log;
    GameRun run(save.Path());
    ASSERT_TRUE(run.start.started) << run.start.message;

    // Frames drawn with the loading screen up while the boot scene is still the one loaded: a
    // player must see it for a moment, not for one frame before the game's curtain covers it.
    int loadingScreenFrames = 0;
    // The predicate also counts as it goes: it is evaluated repeatedly until gameplay begins, and
    // its return value depends on the game state alone.
    ASSERT_TRUE(run.RunUntil([&] {
        // IsBuilt has to stand first. The short circuit keeps AssetManagerOf from resolving out of
        // a project container that does not exist yet.
        if (run.Engine().Service<engine::ProjectContext>().IsBuilt() &&
            AssetManagerOf(run).CurrentLoadingScreen() != nullptr &&
            run.Engine().FindScene("Boot") != nullptr) {
            // Half a second at 60 frames is 30 frames; the check further down asks for 29, which
            // leaves one frame of slack.
            ++loadingScreenFrames;
        }
        return run.In<fendrel::GameplayState>();
    }));

    // Each step after the one before it.
    const std::vector<std::string> steps = {
        "Start-up: ",                                     // the content checked
        "Quality: ",                                      // the tier, before the first scene
        "Start-up: loading the Boot scene",               //
        "ProjectInstaller InstallBindings",               // the project context
        "Succeeded. The asset catalogue is initialised",  // its components created
        "Bootstrapper: starting the systems",             // the boot scene injected
        "PublisherSdk: ready",                            // the gate opens
        "Bootstrapper: the systems are ready",            // inventory initialised, game scene queued
        "GameBootstrapper: the game state machine runs in fendrel::MainMenuState",
    };
    int previous = -1;
    for (const std::string& step : steps) {
        const int line = LineOf(log, step);
        ASSERT_GE(line, 0) << "missing: " << step;
        EXPECT_GT(line, previous) << "out of order: " << step;
        previous = line;
    }
    // Both counts cover everything since before the start, as the capture is older than the run.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // The boot scene was replaced behind the loading screen, which is gone again.
    EXPECT_GE(loadingScreenFrames, 29);  // half a second at 60 frames a second
    EXPECT_EQ(run.Engine().FindScene("Boot"), nullptr);
    ASSERT_NE(run.Engine().ActiveScene(), nullptr);
    EXPECT_EQ(run.Engine().ActiveScene()->Name(), "Game");
    // RunUntil returns as soon as gameplay is reached, so one more frame passes before the loading
    // screen is expected to be gone and the queue empty.
    run.Frame();
    EXPECT_EQ(AssetManagerOf(run).CurrentLoadingScreen(), nullptr);
    EXPECT_EQ(AssetManagerOf(run).QueuedCount(), 0u);
    // A fresh save starts the introductory level at once: one tick after the main menu.
    EXPECT_LT(run.framesRun, 20 + 30);
}

TEST(Boot, ASavedPlayerWaitsInTheMainMenuWithTheRecordLoaded) {
    TempFolder save("saved");
    {
        // The inner scope destroys the first game before the second one opens the same folder, so
        // the second can learn of the changes only from what was written to disk.
        GameRun first(save.Path());
        // A machine is enough here: the services can be resolved by then, and the test need not
        // wait for a particular state.
        ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
        auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
        // Nothing is saved at this point, so the opposite answer in the second game shows that
        // Save wrote the record.
        EXPECT_FALSE(saveLoad.ExistsSavedData());
        // With the introduction marked as passed, the second start has no reason to go straight on
        // to gameplay as a fresh save does.
        saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
            fendrel::TutorialsManager::GameplayIntroTutorialId);
        // A value other than the fresh level 1, so that reading 4 back cannot be mistaken for a
        // default.
        saveLoad.PersistentData().ProgressData.GlobalLevel = 4;
        saveLoad.Save();
    }

    engine::LogCapture log;
    GameRun second(save.Path());
    ASSERT_TRUE(second.RunUntil([&] { return second.In<fendrel::MainMenuState>(); }));
    auto& saveLoad = second.Project().Resolve<fendrel::ISaveLoadService>();
    EXPECT_TRUE(saveLoad.ExistsSavedData());
    EXPECT_EQ(saveLoad.PersistentData().ProgressData.GlobalLevel, 4);

    // A fresh save also passes through the main menu, for one tick. Only staying there for another
    // 120 frames shows that the game is waiting for the player.
    second.Frames(120);
    EXPECT_TRUE(second.In<fendrel::MainMenuState>());
    fendrel::UIManager* ui = nullptr;
    for (engine::GameObject* root : second.Engine().ActiveScene()->GetRootGameObjects()) {
        // Keeps the first manager found. GetComponent looks at the root object itself, so the
        // manager has to sit on a root of the scene.
        ui = ui != nullptr ? ui : root->GetComponent<fendrel::UIManager>();
    }
    ASSERT_NE(ui, nullptr);
    // The cast yields null both when no screen is current and when the current one is of another
    // class; the assertion below covers both cases.
    auto* home = dynamic_cast<fendrel::HomeScreen*>(ui->CurrentScreen());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsOpened());
    // Being opened is not enough to be seen: this also requires every parent of the screen to be
    // active.
    EXPECT_TRUE(home->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->ScreenBlockerActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(Boot, TheSaveFileAndTheAnalyticsLandInTheSaveFolder) {
    TempFolder save("files");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));

    auto& saveLoad = run.Project().Resolve<fendrel::ISaveLoadService>();
    // Built from the same progress data the game uses; on a fresh save the result is the name
    // "tutorial" expected in the file below.
    const std::string levelName = fendrel::AnalyticsLevelName(saveLoad.PersistentData().ProgressData,
                                                              saveLoad.PersistentData().TutorialProgressData);
    run.Project().Resolve<fendrel::IAnalyticsService>().OnGameStarted(levelName);
    // The test never calls Save itself. Both files are read only after the game has been told of
    // the pause.
    run.Engine().SendApplicationPause(true);

    const std::string analytics = ReadFile(save.Path() / "analytics.jsonl");
    // This compares raw text, so the order of the fields and the absence of spaces matter as well
    // as the values.
    EXPECT_NE(analytics.find("\"event\":\"level_started\",\"level\":\"tutorial\""), std::string::npos)
        << analytics;
    // The loading of the game scene was reported to the adapter only.
    EXPECT_EQ(analytics.find("game_interactable"), std::string::npos) << analytics;

    const std::string saved = ReadFile(save.Path() / "save.json");
    EXPECT_NE(saved.find("\"SKPD\""), std::string::npos);
    const size_t version = saved.find("\"SKV\"");
    ASSERT_NE(version, std::string::npos) << saved;
    // Ties the version to its own key: the text "1.0.0" must begin exactly at the first quote
    // after the colon that follows the key. In "SKV":"1.0.0", counted from the key, the colon is
    // at 5 and both searches give 6. The same text further on in the file would give a different
    // position.
    EXPECT_EQ(saved.find("\"1.0.0\"", version), saved.find_first_of('"', saved.find(':', version)));
}

TEST(Boot, ReloadingTheGameSceneBuildsANewMachineBehindTheLaterLoadingLook) {
    TempFolder save("reload");
    GameRun run(save.Path());
    fendrel::AssetManager* assets = nullptr;
    // The first run of the queue ends once its pause after the scene load is over.
    ASSERT_TRUE(run.RunUntil([&] {
        // Stored through the reference capture, so that the pointer stays usable after the wait.
        // It is null until the context is built, and the next line relies on that.
        assets = run.Engine().Service<engine::ProjectContext>().IsBuilt() ? &AssetManagerOf(run) : nullptr;
        return assets != nullptr && !assets->IsFirstLoading();
    }));
    ASSERT_TRUE(run.In<fendrel::GameplayState>());
    // A Ref turns false once its object is destroyed, which is what the end of this test checks; a
    // plain pointer would be left dangling by the reload.
    const engine::Ref<fendrel::GameBootstrapper> firstBootstrapper(FindBootstrapper(run));
    ASSERT_TRUE(firstBootstrapper);
    // The operation has to be in the queue before LoadQueued is called, since that call is what
    // runs the queue.
    assets->QueueLoadingOperation(
        std::make_shared<fendrel::GameLoadingOperation>(run.Project().Resolve<fendrel::ISceneLoader>()));
    bool completed = false;
    // Nobody awaits the returned task; the callback alone reports the end. It writes through a
    // reference, so the flag must stay in scope until the wait for it is over.
    assets->LoadQueued([&completed] { completed = true; }).Forget();

    // The template was released after the first run: it loads afresh, on a later frame.
    ASSERT_TRUE(run.RunUntil([&] { return assets->CurrentLoadingScreen() != nullptr; }));
    fendrel::LoadingScreen* screen = assets->CurrentLoadingScreen();
    // The title is the first-launch look; the tip is the later one.
    engine::Transform* background = screen->GetTransform().Find("Canvas/Background");
    ASSERT_NE(background, nullptr);
    // ActiveSelf reads the object's own switch, so the result does not depend on whether its
    // parents are active.
    EXPECT_FALSE(background->Find("Title")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(background->Find("Tip")->GetGameObject().ActiveSelf());

    ASSERT_TRUE(run.RunUntil([&] { return completed; }));
    ASSERT_TRUE(run.In<fendrel::GameplayState>());
    // The first machine went with its scene and bootstrapper; the new scene has its own.
    EXPECT_FALSE(firstBootstrapper);
    EXPECT_NE(FindBootstrapper(run), nullptr);
    // Counted over all loaded scenes, because FindScene could not tell one "Game" scene from two.
    // Exactly one means that the old scene was unloaded and not merely covered.
    int gameScenes = 0;
    for (const auto& scene : run.Engine().Scenes()) {
        gameScenes += scene->Name() == "Game" ? 1 : 0;
    }
    EXPECT_EQ(gameScenes, 1);
}

TEST(Boot, InvalidContentIsRefusedNamingTheFileTheFieldAndTheRule) {
    TempFolder save("invalid");
    TempFolder content("content");
    // The damage is done to a copy, so the shipped files stay intact for the other tests.
    std::filesystem::copy(kShippedContent, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path daily = content.Path() / "settings" / "daily_main.json";
    std::string text = ReadFile(daily);
    const size_t key = text.find("\"Key\": 3");
    // Needed before the replacement: std::string::replace throws when given npos as its position.
    ASSERT_NE(key, std::string::npos);
    // Eight is the length of the text searched for, quotes, colon, space and digit included. Key 3
    // becomes 30, which breaks the ascending order named in the refusal.
    text.replace(key, 8, "\"Key\": 30");
    // The stream is a temporary, closed at the end of this statement, so the changed file is
    // complete before the game reads it.
    std::ofstream(daily, std::ios::binary) << text;

    engine::LogCapture log;
    GameRun run(save.Path(), content.Path());
    EXPECT_FALSE(run.start.started);
    EXPECT_EQ(run.start.exitCode, 3);
    EXPECT_NE(run.start.message.find("settings/daily_main.json"), std::string::npos) << run.start.message;
    EXPECT_NE(run.start.message.find("_lootBoxRewards"), std::string::npos) << run.start.message;
    EXPECT_NE(run.start.message.find("keys must ascend"), std::string::npos) << run.start.message;

    // Nothing was started: no scene, no project context, no save file.
    run.Frames(10);
    EXPECT_EQ(run.Engine().FindScene("Boot"), nullptr);
    EXPECT_FALSE(run.Engine().Service<engine::ProjectContext>().IsBuilt());
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "save.json"));
}

}  // namespace

#include "game/Scripts/Services/ABTesting/DevABTestingService.h"
#include "game/Scripts/Services/AssetManagement/Catalogue/IContentCatalogue.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/ContentDownloadingOperation.h"

namespace {

TEST(Boot, ThePlayHandlerLoadsTheGameplaySceneBehindTheCurtain) {
    TempFolder save("gameplay");
    engine::LogCapture log;
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    fendrel::GameBootstrapper* bootstrapper = FindBootstrapper(run);
    ASSERT_NE(bootstrapper, nullptr);
    // Calls the button's handler directly, so the test depends neither on the layout of the screen
    // nor on a tap reaching it.
    bootstrapper->OnPlayButtonPressed();
    ASSERT_TRUE(run.RunUntil([&] { return run.Engine().FindScene("Gameplay") != nullptr; }));
    // The wait ends when the new scene can be found, which may be before the old one has gone. The
    // extra frames let the change finish before "Game" is expected to be absent.
    run.Frames(30);
    EXPECT_EQ(run.Engine().FindScene("Game"), nullptr);
    EXPECT_EQ(run.Engine().ActiveScene()->Name(), "Gameplay");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(Boot, TheShippedContentHasNothingToDownload) {
    TempFolder save("download");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    // Made by hand from the resolved catalogue and run outside the loading queue. It is declared
    // before its task, so it outlives it.
    fendrel::ContentDownloadingOperation download(run.Project().Resolve<fendrel::IContentCatalogue>());
    engine::Task<> load = download.Load(nullptr);
    // Frames have to run for the task to finish; the wait gives up after 120 of them.
    ASSERT_TRUE(run.RunUntil([&] { return load.IsCompleted(); }, 120));
    EXPECT_EQ(download.State(), fendrel::LoadingState::Completed);
    EXPECT_EQ(download.Description(), "Download content...");
    EXPECT_FLOAT_EQ(download.DownloadSizeMb(), 0.0f);
}

TEST(Boot, TheDevelopmentCohortComesFromItsBuiltInSettings) {
    TempFolder save("cohort");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    // Instantiate creates a new service with its dependencies from the container, whichever
    // service the game itself has bound. The test owns the result.
    std::unique_ptr<fendrel::DevABTestingService> cohorts =
        run.Project().Instantiate<fendrel::DevABTestingService>();
    EXPECT_EQ(cohorts->GetPlayerCohort(), "default");
}

}  // namespace

namespace {

TEST(BootAudio, AFirstStartPlaysOpenSkiesAndTheAmbientBed) {
    playtest::TempFolder save("music");
    playtest::GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    // The cast is made on the address, so that a wrong class gives null for the assertion below
    // and not an exception.
    auto* music = dynamic_cast<fendrel::MusicPlayer*>(&run.Project().Resolve<fendrel::IMusicPlayer>());
    ASSERT_NE(music, nullptr);
    // The track is made on a worker thread; the test waits for it rather than for the wall clock.
    ASSERT_NE(engine::AudioClipRegistry::Get("music_open_skies"), nullptr);
    // A negative index means that no track is playing. The clip was fetched just above, so ten
    // frames are enough for the player to take it up.
    ASSERT_TRUE(run.RunUntil([&] { return music->PlayingIndex() >= 0; }, 10));
    EXPECT_EQ(music->PlayingIndex(), 0);  // "Open Skies" at global level 1
    fendrel::RandomSoundPlayer* ambient = nullptr;
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        ambient = ambient != nullptr ? ambient : root->GetComponent<fendrel::RandomSoundPlayer>();
    }
    ASSERT_NE(ambient, nullptr);
    // Which sound was picked does not matter; an index of zero or more shows that one was played.
    EXPECT_GE(ambient->LastPlayedIndex(), 0);
}

}  // namespace
