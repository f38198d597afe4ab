// The level initializer: it opens the curtain at its creation and reports each level's start and
// end under the name of the level being played.
#include "game/Scripts/Game/LevelSystem/LevelInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes each report as a line into a journal shared with the fader, so one comparison checks the
// order of calls across both services.
class RecordingAnalytics final : public fendrel::IAnalyticsService {
public:
    // Keeps a reference, so the journal has to outlive this object.
    explicit RecordingAnalytics(Journal& journal) : _journal(journal) {}
    void OnGameStarted(const std::string& level) override { _journal.push_back("started " + level); }
    void OnGameFinished(bool completed, float score, const std::string& level) override {
        // The score is cut to a whole number to keep the expected text simple; 0 gives "finished
        // true 0 tutorial" on a win in the tutorial.
        _journal.push_back(std::string("finished ") + (completed ? "true " : "false ") +
                           std::to_string(static_cast<int>(score)) + " " + level);
    }
    void OnGameInteractable() override {}

private:
    Journal& _journal;
};

// Records which curtain call was made and runs none of the callbacks, so code that waited for one
// would not go on in these tests.
class RecordingFader final : public fendrel::IScreenFader {
public:
    explicit RecordingFader(Journal& journal) : _journal(journal) {}
    void ShowCurtainImmediate() override { _journal.push_back("ShowCurtainImmediate"); }
    void ShowCurtain(std::function<void()>) override { _journal.push_back("ShowCurtain"); }
    void HideCurtainImmediate() override { _journal.push_back("HideCurtainImmediate"); }
    void HideCurtain(std::function<void()> onComplete) override {
        // An empty std::function tests false. The tests expect the plain text, which pins that the
        // initializer passes no callback.
        _journal.push_back(onComplete ? "HideCurtain with callback" : "HideCurtain");
    }

private:
    Journal& _journal;
};

class LevelReports : public ::testing::Test {
protected:
    // The signals are declared before an initializer can subscribe to them or a test can fire
    // them.
    LevelReports() {
        bus.DeclareSignal<fendrel::StartLevelSignal>();
        bus.DeclareSignal<fendrel::WinLevelSignal>();
        bus.DeclareSignal<fendrel::LoseLevelSignal>();
    }

    // The holder starts inactive, so adding the component does not start it. Construct supplies
    // the services first and SetActive then brings it to life, which is when the curtain calls
    // appear and the signals are subscribed.
    fendrel::LevelInitializer& Create() {
        auto& initializer = holder.AddComponent<fendrel::LevelInitializer>();
        initializer.Construct(save, analytics, bus, fader);
        holder.SetActive(true);
        return initializer;
    }

    // Moves the save past the tutorial: with the intro's id among the passed ones, the level is
    // named by these counters instead of "tutorial".
    void PassTutorial(int32_t chapter, int32_t mission, int32_t missionLevel) {
        fendrel::PersistentData& data = save.PersistentData();
        data.TutorialProgressData.PassedTutorialIds.push_back(
            fendrel::TutorialsManager::GameplayIntroTutorialId);
        data.ProgressData.Chapter = chapter;
        data.ProgressData.Mission = mission;
        data.ProgressData.MissionLevel = missionLevel;
    }

    // Declared above the two recorders because they bind to it when they are constructed; it is
    // also destroyed after them.
    Journal journal;
    fendreltest::MemorySaveLoadService save;
    RecordingAnalytics analytics{journal};
    RecordingFader fader{journal};
    engine::SignalBus bus;
    engine::Engine engine;
    // Created after the engine member and inactive, which Create relies on.
    engine::GameObject& holder = engine::GameObject::Create("LevelInitializer", nullptr, false);
};

TEST_F(LevelReports, OpensTheCurtainAndReportsAFreshSavesLevelAsTheTutorial) {
    // The save is untouched, so no tutorial has been passed and the counters play no part in the
    // name.
    fendrel::LevelInitializer& initializer = Create();
    EXPECT_TRUE(initializer.IsTutorialLevel());
    bus.Fire<fendrel::StartLevelSignal>();
    bus.Fire<fendrel::WinLevelSignal>();
    EXPECT_EQ(journal, (Journal{"ShowCurtainImmediate", "HideCurtain", "started tutorial",
                                "finished true 0 tutorial"}));
}

TEST_F(LevelReports, NamesTheLevelByTheCountersWhenEachSignalArrives) {
    // Chapter 1, mission 2, level 1 reads as "ch1_m2_lv1".
    PassTutorial(1, 2, 1);
    fendrel::LevelInitializer& initializer = Create();
    EXPECT_FALSE(initializer.IsTutorialLevel());
    bus.Fire<fendrel::StartLevelSignal>();
    bus.Fire<fendrel::LoseLevelSignal>();
    // A retry of the mission: its level counter has moved on.
    save.PersistentData().ProgressData.MissionLevel = 2;
    // The same initializer is still listening. A name stored when it was created would say lv1
    // again; reading the save at each signal gives lv2.
    bus.Fire<fendrel::StartLevelSignal>();
    bus.Fire<fendrel::WinLevelSignal>();
    EXPECT_EQ(journal,
              (Journal{"ShowCurtainImmediate", "HideCurtain", "started ch1_m2_lv1",
                       "finished true 0 ch1_m2_lv1", "started ch1_m2_lv2", "finished true 0 ch1_m2_lv2"}));
}

TEST_F(LevelReports, HearsNothingOnceDestroyedAndADestroyBeforeSubscribingIsHarmless) {
    Create();
    engine::Destroy(holder);
    // The frame carries out the destruction, and with it the unsubscribing, before the signal is
    // fired.
    engine.Frame(0.02f);
    bus.Fire<fendrel::StartLevelSignal>();
    EXPECT_EQ(bus.SubscriberCount<fendrel::StartLevelSignal>(), 0u);
    // Only the two entries from the creation remain, so the signal fired after the destruction
    // left no report.
    EXPECT_EQ(journal, (Journal{"ShowCurtainImmediate", "HideCurtain"}));

    // Never activated, so never subscribed.
    engine::GameObject& idle = engine::GameObject::Create("Idle", nullptr, false);
    // Constructed but still inactive, so its destruction has no subscriptions to undo and must
    // cope with that.
    idle.AddComponent<fendrel::LevelInitializer>().Construct(save, analytics, bus, fader);
    engine::Destroy(idle);
    engine.Frame(0.02f);
    EXPECT_EQ(bus.SubscriberCount<fendrel::WinLevelSignal>(), 0u);
}

}  // namespace
