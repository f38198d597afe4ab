// The two bootstrappers: the boot scene's waits for the SDK's gate and then starts the game once;
// the game scene's starts its scene in a fixed order and stops the machine with the scene.
#include "game/Scripts/Infrastructure/Application/Bootstrapper.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Factories/States/StateFactory.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Installers/SignalsInstaller.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/game/Infrastructure/GameHandler/GameFlowFakes.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fendrel;
using Journal = std::vector<std::string>;

namespace {

// Plays the SDK's gate. A test either sets ready beforehand, to get an answer at once, or leaves
// it false and calls Report when the SDK should come up.
class FakeGate final : public ISystemsInitializer {
public:
    explicit FakeGate(Journal& journal) : _journal(journal) {}
    bool ready = false;
    void StartSystemsInitialization() override { _journal.push_back("StartSystemsInitialization"); }
    // When ready is set, the callback runs inside this call, before it returns. Otherwise it is
    // kept for Report, and a second registration would replace the first.
    void GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) override {
        if (ready) {
            onComplete(true);
        } else {
            _callback = std::move(onComplete);
        }
    }
    // The kept callback runs at every report, as the SDK's gate does.
    void Report() {
        ready = true;
        // The callback is empty if nobody has registered, or if the registration was answered at
        // once; Report then only sets ready.
        if (_callback) {
            _callback(true);
        }
    }

private:
    Journal& _journal;
    std::function<void(bool)> _callback;
};

// Behaves as an empty inventory that accepts nothing. Initialize alone leaves a trace, because the
// tests check when it is called and not what it does.
class FakeInventory final : public IInventory {
public:
    explicit FakeInventory(Journal& journal) : _journal(journal) {}
    bool AddItem(const ItemTransfer&) override { return false; }
    InventorySlot* GetInventorySlot(const InventoryItem&) override { return nullptr; }
    void ClearInventory() override {}
    bool CanFit(const ItemTransfer&) override { return false; }
    std::vector<InventorySlot>& GetAllSlots() override { return _slots; }
    bool IsEmpty() const override { return true; }
    void Initialize() override { _journal.push_back("Inventory.Initialize"); }

private:
    Journal& _journal;
    // Exists so that GetAllSlots has something to return a reference to; it stays empty.
    std::vector<InventorySlot> _slots;
};

// Notes what is queued and loaded but runs none of it, so a test sees the requests and decides for
// itself when the load ends.
class RecordingAssetManager final : public IAssetManager {
public:
    explicit RecordingAssetManager(Journal& journal) : _journal(journal) {}
    ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<ILoadingOperation> operation) override {
        // The description has to be read before the next line moves the operation away, which
        // leaves the pointer empty.
        _journal.push_back("Queue " + operation->Description());
        queued.push_back(std::move(operation));
    }
    engine::Task<> LoadQueued(std::function<void()> onCompleted) override {
        _journal.push_back("LoadQueued");
        // The callback is stored and not called. A finished task here therefore does not mean a
        // finished load; the test ends the load by calling the stored function.
        completions.push_back(std::move(onCompleted));
        co_return;
    }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference&,
                                                      engine::CancellationToken) override {
        co_return nullptr;
    }
    void UnloadAssetByReference(const engine::AssetReference&) override {}

    // Shared ownership keeps the queued operations alive for the test after the code that queued
    // them has gone.
    std::vector<std::shared_ptr<ILoadingOperation>> queued;
    std::vector<std::function<void()>> completions;

private:
    Journal& _journal;
};

// Journals only OnGameInteractable, the call expected when the load ends. The start and finish of
// a game are ignored and so cannot upset a journal comparison.
class RecordingAnalytics final : public IAnalyticsService {
public:
    explicit RecordingAnalytics(Journal& journal) : _journal(journal) {}
    void OnGameStarted(const std::string&) override {}
    void OnGameFinished(bool, float, const std::string&) override {}
    void OnGameInteractable() override { _journal.push_back("OnGameInteractable"); }

private:
    Journal& _journal;
};

// Drops the callbacks it is given, so a scene load asked for through it does not complete and no
// scene changes during a test.
class IdleSceneLoader final : public ISceneLoader {
public:
    void LoadScene(const std::string&, LoadSceneMode, bool, std::function<void(engine::Scene&)>) override {}
    void UnloadScene(engine::Scene&, std::function<void()>) override {}
};

// Music and sound effects have separate recorders that write different entries, which lets the
// journal show which of the two was initialized first.
class RecordingMusicPlayer final : public IMusicPlayer {
public:
    explicit RecordingMusicPlayer(Journal& journal) : _journal(journal) {}
    void Initialize() override { _journal.push_back("MusicPlayer.Initialize"); }

private:
    Journal& _journal;
};

class RecordingSfxPlayer final : public ISfxPlayer {
public:
    explicit RecordingSfxPlayer(Journal& journal) : _journal(journal) {}
    void Initialize() override { _journal.push_back("SfxPlayer.Initialize"); }
    // Both overloads finish at once with null and leave no journal entry, so playing a sound has
    // no visible effect on a test.
    engine::Task<SfxBase*> PlaySfx(const SfxSettings*, engine::Vector3) override { co_return nullptr; }
    engine::Task<SfxBase*> PlaySfx(const SfxSettings*, engine::Vector3, engine::CancellationToken) override {
        co_return nullptr;
    }
    void PlayUISfx(AudioClipType, float) override {}

private:
    Journal& _journal;
};

// All the recording fakes write to one journal, which makes the order of calls across different
// services visible in a single list. The journal is declared above them because each keeps a
// reference to it.
class BootstrapperTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    FakeGate gate{journal};
    FakeInventory inventory{journal};
    RecordingAssetManager assets{journal};
    RecordingAnalytics analytics{journal};
    IdleSceneLoader sceneLoader;
    RecordingMusicPlayer music{journal};
    RecordingSfxPlayer sfx{journal};
    engine::Container container{nullptr, "project"};
    // Points into a game object held by the engine and is set by BuildBootScene; it must not be
    // used once that object has been destroyed.
    Bootstrapper* bootstrapper = nullptr;

    // The instances are bound here, before a test builds the scene, so a test can still change a
    // fake such as gate.ready before injection reads it.
    BootstrapperTest() {
        container.Bind<ISystemsInitializer>().FromInstance(gate);
        container.Bind<IInventory>().FromInstance(inventory);
        container.Bind<IAssetManager>().FromInstance(assets);
        container.Bind<IAnalyticsService>().FromInstance(analytics);
        container.Bind<ISceneLoader>().FromInstance(sceneLoader);
        container.Bind<IMusicPlayer>().FromInstance(music);
        container.Bind<ISfxPlayer>().FromInstance(sfx);
    }
    // What the boot scene's build does: inject, then activate; the start step comes in the frame.
    void BuildBootScene() {
        // Created inactive, so that the component has its dependencies before it is switched on.
        engine::GameObject& go = engine::GameObject::Create("Bootstrapper", nullptr, false);
        bootstrapper = &go.AddComponent<Bootstrapper>();
        container.Inject(*bootstrapper);
        go.SetActive(true);
    }
};

// The first entry is written at injection and the other five when the game starts. Tests compare
// the whole journal with this list, so an extra, repeated or misplaced call fails as well.
const Journal kStart = {"StartSystemsInitialization", "Inventory.Initialize", "MusicPlayer.Initialize",
                        "SfxPlayer.Initialize",       "Queue Loading...",     "LoadQueued"};

TEST_F(BootstrapperTest, AReadySdkStartsTheGameWithinTheStartStep) {
    // Must be set before the scene is built, because the gate is asked during the build or the
    // frame after it and answers at once.
    gate.ready = true;
    BuildBootScene();
    // Even with the SDK ready, building the scene does no more than begin the initialization; the
    // rest waits for the frame.
    EXPECT_EQ(journal, (Journal{"StartSystemsInitialization"}));  // at injection
    engine.Frame(0.02f);
    EXPECT_EQ(journal, kStart);
    // The journal holds the operation's description; this checks that exactly one operation was
    // handed over.
    EXPECT_EQ(assets.queued.size(), 1u);
}

TEST_F(BootstrapperTest, ALateSdkHoldsTheGameInTheBootSceneUntilItReports) {
    BuildBootScene();
    // Ten frames without a report show that the start is tied to the gate and not to the passing
    // of time.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_EQ(journal, (Journal{"StartSystemsInitialization"}));
    // No frame follows the report: the whole start has to run inside the callback.
    gate.Report();
    EXPECT_EQ(journal, kStart);
}

TEST_F(BootstrapperTest, ASecondReportDoesNotStartASecondLoad) {
    BuildBootScene();
    // The frame lets the start step register its callback, which the gate keeps because it is not
    // ready yet.
    engine.Frame(0.02f);
    gate.Report();
    // The gate calls the same callback again, so the bootstrapper itself has to see that the game
    // has already started. Otherwise the five start entries would appear twice.
    gate.Report();
    EXPECT_EQ(journal, kStart);
}

TEST_F(BootstrapperTest, TheEndOfTheLoadReachesTheAnalyticsAfterTheBootSceneIsGone) {
    gate.ready = true;
    BuildBootScene();
    engine.Frame(0.02f);
    // Takes the boot scene's object away while the load is still open, as happens when the next
    // scene replaces it.
    engine::Destroy(bootstrapper->GetGameObject());
    engine.Frame(0.02f);
    // Stops the test here if no completion was stored, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(assets.completions.size(), 1u);
    // Ends the load by hand. The stored function must work without the bootstrapper, which was
    // destroyed above, and may use only what outlives it.
    assets.completions.front()();
    EXPECT_EQ(journal.back(), "OnGameInteractable");
}

// The collaborators of the game scene's start step, each noting its calls.
class NotingFader final : public IScreenFader {
public:
    explicit NotingFader(Journal& journal) : _journal(journal) {}
    void ShowCurtainImmediate() override { _journal.push_back("ShowCurtainImmediate"); }
    // Keeps the callback in shown and does not call it, so the curtain counts as closing until the
    // test calls shown() itself.
    void ShowCurtain(std::function<void()> onComplete) override {
        _journal.push_back("ShowCurtain");
        shown = std::move(onComplete);
    }
    void HideCurtainImmediate() override { _journal.push_back("HideCurtainImmediate"); }
    void HideCurtain(std::function<void()> onComplete) override {
        // The entry tells whether a callback was passed, and so a comparison also catches a change
        // in how the curtain is hidden. The callback itself is dropped and does not run.
        _journal.push_back(onComplete ? "HideCurtain with callback" : "HideCurtain");
    }
    std::function<void()> shown;

private:
    Journal& _journal;
};

// With no action set, gMock answers numbers with 0 and pointers with null. OnUpdate returns a
// reference, for which gMock has no default, so a test that reaches it must set an action first.
class MockDailyRewardManager : public IDailyRewardManager {
public:
    MOCK_METHOD(engine::Event<>&, OnUpdate, (), (override));
    MOCK_METHOD(int32_t, Completed, (), (const, override));
    MOCK_METHOD(int32_t, Claimed, (), (const, override));
    MOCK_METHOD(std::chrono::system_clock::time_point, ResetDateTime, (), (const, override));
    // The type is qualified because inside this class the plain name means the method just being
    // declared.
    MOCK_METHOD(const fendrel::DailyRewardSettings*, DailyRewardSettings, (), (const, override));
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(void, Complete, (int), (override));
    MOCK_METHOD(int32_t, TryClaim, (), (override));
    MOCK_METHOD(void, UpdateDailyResetTime, (), (override));
    MOCK_METHOD(void, Reset, (), (override));
};

// The fixture sets an action for UpdateSkybox alone. The level, mission and chapter numbers
// therefore read as 0 and the settings as null, while the three event accessors need an action
// before they can be called.
class MockChapterManager : public IChapterManager {
public:
    MOCK_METHOD(int32_t, CurrentGlobalLevelNumber, (), (const, override));
    MOCK_METHOD(int32_t, CurrentMissionNumber, (), (const, override));
    MOCK_METHOD(int32_t, CurrentChapterNumber, (), (const, override));
    MOCK_METHOD(const ChapterSettings*, CurrentChapterSetting, (), (const, override));
    MOCK_METHOD(engine::Event<>&, OnLevelChanged, (), (override));
    MOCK_METHOD(engine::Event<>&, OnMissionChanged, (), (override));
    MOCK_METHOD(engine::Event<>&, OnChapterChanged, (), (override));
    MOCK_METHOD(void, IncrementLevel, (), (override));
    MOCK_METHOD(void, IncrementMission, (), (override));
    MOCK_METHOD(void, IncrementChapter, (), (override));
    MOCK_METHOD(void, SetLevel, (int32_t), (override));
    MOCK_METHOD(void, SetMission, (int32_t), (override));
    MOCK_METHOD(void, SetChapter, (int32_t), (override));
    MOCK_METHOD(const ChapterSettings*, GetChapterSetting, (int32_t), (const, override));
    MOCK_METHOD(const MissionSettings*, GetMissionSettings, (int32_t), (const, override));
    MOCK_METHOD(void, UpdateSkybox, (), (override));
};

// Of these methods only Initialize gets an action in the fixture. Stat values read as 0 and
// GetStat gives an empty pointer, so code under test that needs real values would need further
// actions here.
class MockStatInitializer : public IStatInitializer {
public:
    MOCK_METHOD(engine::Event<StatId>&, OnStatChanged, (), (override));
    MOCK_METHOD(engine::Event<>&, OnInitialized, (), (override));
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(float, GetStatValue, (StatId), (const, override));
    MOCK_METHOD(float, GetUpgradeValue, (StatId, int32_t), (const, override));
    MOCK_METHOD(int32_t, GetUpgradeLevel, (StatId), (const, override));
    MOCK_METHOD(void, AddStatModifier, (StatId, std::shared_ptr<StatModifier>), (override));
    MOCK_METHOD(void, AddStatValue, (StatId, float, float), (override));
    MOCK_METHOD(void, SetStatValue, (StatId, float, float), (override));
    MOCK_METHOD(std::shared_ptr<Stat>, GetStat, (StatId), (override));
    MOCK_METHOD(int32_t, CalculateWeaponProgressionLevel, (), (const, override));
};

class MockLootManager : public ILootManager {
public:
    MOCK_METHOD(engine::Event<>&, OnRequireLootBox, (), (override));
    MOCK_METHOD(engine::Event<>&, OnRequireLootItem, (), (override));
    // Qualified for the same reason as the type in the daily reward mock: the method hides the
    // type of the same name.
    MOCK_METHOD(const fendrel::RaritySettings*, RaritySettings, (), (const, override));
    MOCK_METHOD(const LootEntry*, CurrentLootBox, (), (const, override));
    // Returns a reference and so needs an action before use, unlike the two methods below, which
    // return by value and give empty vectors by default.
    MOCK_METHOD(const std::vector<LootEntry>&, CurrentLootItemEntries, (), (const, override));
    MOCK_METHOD(std::vector<LootEntry>, CurrentLootBoxEntries, (), (const, override));
    MOCK_METHOD(std::vector<LootEntry>, CurrentTempLootEntries, (), (const, override));
    // The two AddBox overloads take one and two arguments, so an expectation set on either is told
    // apart by its number of arguments.
    MOCK_METHOD(void, AddBox, (Rarity), (override));
    MOCK_METHOD(void, AddBox, (const LootBox*, Rarity), (override));
    MOCK_METHOD(void, AddItems, (std::vector<LootEntry>), (override));
    MOCK_METHOD(void, UpgradeCurrentLootBox, (float), (override));
    MOCK_METHOD(void, OpenCurrentLootBox, (), (override));
    MOCK_METHOD(void, RequireLootBoxDisplay, (), (override));
    MOCK_METHOD(void, RequireLootItemDisplay, (), (override));
    MOCK_METHOD(void, AddTempLootItem, (const LootItem*, int32_t), (override));
    MOCK_METHOD(void, AddInventoryItem, (const InventoryItem*, int32_t), (override));
    MOCK_METHOD(void, AddLootItem, (const LootItem*, int32_t), (override));
    MOCK_METHOD(void, ClearTempLootItems, (), (override));
    MOCK_METHOD(float, GetCoinProgressMultiplier, (), (const, override));
    MOCK_METHOD(void, ResetCoins, (), (override));
};

class GameBootstrapperTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    NotingFader fader{journal};
    // NiceMock keeps calls without an expectation from printing warnings; these tests judge by the
    // journal and not by gMock's expectations.
    testing::NiceMock<MockDailyRewardManager> daily;
    testing::NiceMock<MockStatInitializer> stats;
    testing::NiceMock<MockChapterManager> chapters;
    testing::NiceMock<MockLootManager> loot;
    RecordingAssetManager assets{journal};
    IdleSceneLoader sceneLoader;
    fendreltest::MemorySaveLoadService saveLoad;
    // The shared fakes write to a journal of their own, so their calls do not appear in the one
    // that the order tests compare entry by entry.
    fendreltest::Journal flow;
    fendreltest::FakeUIManager ui{flow};
    fendreltest::FakeAircraftInitializer aircraft{flow};
    fendreltest::FakeFollowingCamera camera{flow};
    fendreltest::FakeInputService input;
    engine::Container project{nullptr, "project"};
    // Made in BuildGameScene, because it needs the project container as its parent. It is declared
    // after project and is therefore destroyed before it.
    std::unique_ptr<engine::Container> scene;
    SignalsInstaller signals;
    GameBootstrapper* bootstrapper = nullptr;

    GameBootstrapperTest() {
        engine::GameObject& services = engine::GameObject::Create("services");
        // Keeps the services object alive when scenes are unloaded, since the project container
        // holds references to the components on it.
        engine.DontDestroyOnLoad(services);
        project.Bind<ICoroutineRunner>().FromInstance(services.AddComponent<CoroutineRunner>());
        auto& blocker = services.AddComponent<UIBlocker>();
        // Gives the blocker an image to work with. The image is a child of the services object and
        // lives as long as the blocker does.
        blocker.SetBlockImage(
            &engine::GameObject::CreateWith<engine::ui::RectTransform>("block", &services.GetTransform())
                 .AddComponent<engine::ui::Image>());
        project.Bind<IUIBlocker>().FromInstance(blocker);
        project.Bind<IScreenFader>().FromInstance(fader);
        project.Bind<IDailyRewardManager>().FromInstance(daily);
        project.Bind<IStatInitializer>().FromInstance(stats);
        project.Bind<IChapterManager>().FromInstance(chapters);
        project.Bind<ILootManager>().FromInstance(loot);
        project.Bind<IAssetManager>().FromInstance(assets);
        project.Bind<ISceneLoader>().FromInstance(sceneLoader);
        project.Bind<ISaveLoadService>().FromInstance(saveLoad);
        project.Bind<IAircraftInitializer>().FromInstance(aircraft);
        // ON_CALL sets what a call does without demanding that it happens. The journal comparison
        // then checks both that the call came and where in the order it came.
        ON_CALL(daily, Initialize()).WillByDefault([this] { journal.push_back("Daily.Initialize"); });
        ON_CALL(stats, Initialize()).WillByDefault([this] { journal.push_back("Stats.Initialize"); });
        ON_CALL(chapters, UpdateSkybox()).WillByDefault([this] {
            journal.push_back("Chapter.UpdateSkybox");
        });
        ON_CALL(loot, ClearTempLootItems()).WillByDefault([this] {
            journal.push_back("Loot.ClearTempLootItems");
        });
    }
    // The scene's objects go before its container, as a scene unload has them do.
    ~GameBootstrapperTest() override { engine.UnloadAllScenesNow(); }

    // What a load of the "Game" scene does.
    void BuildGameScene() {
        // The project container is the parent, so whatever the scene does not bind itself is
        // looked up there.
        scene = std::make_unique<engine::Container>(&project, "Game");
        signals.InstallBindings(*scene);
        scene->Bind<IUIManager>().FromInstance(ui);
        scene->Bind<IFollowingCamera>().FromInstance(camera);
        scene->Bind<IInputService>().FromInstance(input);
        // AsSingle gives one machine to the whole scene, so the states and the bootstrapper work
        // on the same instance.
        scene->Bind<GameStateMachine>().To<GameStateMachine>().AsSingle();
        scene->Bind<IStateFactory>().To<StateFactory>().AsSingle();
        engine::GameObject& go = engine::GameObject::Create("GameBootstrapper", nullptr, false);
        bootstrapper = &go.AddComponent<GameBootstrapper>();
        // Injection comes before activation, and by its end the state machine is already built, as
        // the first test below checks without running a frame.
        scene->Inject(*bootstrapper);
        go.SetActive(true);
    }
};

TEST_F(GameBootstrapperTest, InjectionBuildsTheMachineInItsInitializeState) {
    BuildGameScene();
    ASSERT_NE(bootstrapper->StateMachine(), nullptr);
    EXPECT_NE(dynamic_cast<InitializeGameState*>(bootstrapper->StateMachine()->CurrentState()), nullptr);
    // Having a current state is not the same as running: the machine is started by the start step,
    // and no frame has run here.
    EXPECT_FALSE(bootstrapper->StateMachine()->IsRunning());
}

TEST_F(GameBootstrapperTest, TheStartStepRunsInItsOrderAndReachesTheMainMenu) {
    // Acts as a time scale left at 0 by an earlier pause. The start step has to put it back to 1,
    // or the new scene would stand still.
    engine::Time::SetTimeScale(0);
    BuildGameScene();
    engine.Frame(0.02f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // HideCurtain appears without a callback, so nothing in the start waits for the curtain to
    // open.
    EXPECT_EQ(journal, (Journal{"Daily.Initialize", "Stats.Initialize", "ShowCurtainImmediate", "HideCurtain",
                                "Chapter.UpdateSkybox", "Loot.ClearTempLootItems"}));
    GameStateMachine* machine = bootstrapper->StateMachine();
    EXPECT_TRUE(machine->IsRunning());
    // One frame is enough to leave the initialize state and reach the main menu.
    EXPECT_NE(dynamic_cast<MainMenuState*>(machine->CurrentState()), nullptr);
}

TEST_F(GameBootstrapperTest, DestroyingItWithItsSceneStopsTheMachine) {
    BuildGameScene();
    engine.Frame(0.02f);
    // Taken before the object is destroyed, because the bootstrapper cannot be asked afterwards.
    // The machine is bound as a single in the scene's container, which the fixture still holds.
    GameStateMachine* machine = bootstrapper->StateMachine();
    // Without this check the final expectation would also pass for a machine that had not been
    // started at all.
    ASSERT_TRUE(machine->IsRunning());
    engine::Destroy(bootstrapper->GetGameObject());
    // Lets the destruction take effect before the machine is looked at again.
    engine.Frame(0.02f);
    EXPECT_FALSE(machine->IsRunning());
}

TEST_F(GameBootstrapperTest, PlayQueuesTheGameplaySceneOnceTheCurtainIsClosed) {
    BuildGameScene();
    engine.Frame(0.02f);
    // Removes the entries of the start step, so the comparisons below cover only what the play
    // button causes.
    journal.clear();
    bootstrapper->OnPlayButtonPressed();
    // Nothing is queued yet: the load has to wait until the curtain hides the scene.
    EXPECT_EQ(journal, (Journal{"ShowCurtain"}));
    // The scene may be gone by the time the curtain closes.
    engine::Destroy(bootstrapper->GetGameObject());
    engine.Frame(0.02f);
    // Closes the curtain by hand. The callback runs with the bootstrapper already destroyed, so
    // the asset manager and scene loader it uses must be reached without going through that
    // object.
    fader.shown();
    EXPECT_EQ(journal, (Journal{"ShowCurtain", "Queue Gameplay loading...", "LoadQueued"}));
}

}  // namespace
