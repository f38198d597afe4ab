// The level in the real game: a fresh save flies the tutorial from its start to the win at the
// finish gate, reported once at each end; a returning player's saved counters build their layout,
// which waits for Play.
#include "tests/play/PlaySupport.h"

#include "engine/core/GameObject.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/LoseState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/WinState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace playtest;

namespace {

template <class T>
T* FindInGame(GameRun& run) {
    return content::GameHost::FindInGameScene<T>(run.Engine());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The health of each row of the wall, front to back (the first block of each row).
std::vector<float> RowHealths(fendrel::Environment& environment) {
    std::vector<float> rows;
    const fendrel::FinishBlockController* wall = environment.GetFinishBlockController();
    for (int32_t row = 0; row < wall->Rows(); ++row) {
        rows.push_back(wall->Blocks()[static_cast<size_t>(row * wall->Columns())]->Health());
    }
    return rows;
}

// About 50 s of flight: the tutorial's finish gate lies 700 u down the track at 14 u/s.
constexpr int kTutorialFrames = 60 * 75;

struct Steer {
    const char* name;
    bool steers;
};

class TutorialFlight : public ::testing::TestWithParam<Steer> {};

TEST_P(TutorialFlight, AFreshSaveWinsTheTutorialAndReportsEachEndOnce) {
    TempFolder save("tutorial");
    engine::LogCapture log;
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }, 600));
    ASSERT_TRUE(run.RunUntil([&] { return FindInGame<fendrel::Environment>(run) != nullptr; }, 60));
    EXPECT_EQ(FindInGame<fendrel::EnvironmentSpawner>(run)->LevelReference().RuntimeKey(), "lvl_tutorial");
    run.Frames(2);  // the level's start sizes the wall
    EXPECT_EQ(RowHealths(*FindInGame<fendrel::Environment>(run)), (std::vector<float>{5, 10, 15, 30}));

    bool steering = false;
    const bool won = run.RunUntil(
        [&] {
            // Weave: a drag to the right for two seconds, back to the left, and so on.
            if (GetParam().steers && run.framesRun % 120 == 0) {
                if (steering) {
                    engine::Input::InjectPointerUp();
                } else {
                    engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
                    engine::Input::InjectPointerMoveNormalized(
                        {run.framesRun % 240 == 0 ? 0.6f : 0.4f, 0.2f});
                }
                steering = !steering;
            }
            return run.In<fendrel::WinState>() || run.In<fendrel::LoseState>();
        },
        kTutorialFrames);
    ASSERT_TRUE(won) << "the flight did not end";
    EXPECT_TRUE(run.In<fendrel::WinState>());
    run.Frames(30);

    const std::vector<std::string> events = Lines(ReadFile(save.Path() / "analytics.jsonl"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find(R"("event":"level_started","level":"tutorial")"), std::string::npos)
        << events[0];
    EXPECT_NE(events[1].find(R"("event":"level_finished","level":"tutorial","completed":true,"score":0)"),
              std::string::npos)
        << events[1];
    // The log names the states, so a headless run shows how the level ended.
    const int gameplay = LineOf(log, "GameStateMachine: entered fendrel::GameplayState");
    const int win = LineOf(log, "GameStateMachine: entered fendrel::WinState");
    EXPECT_GE(gameplay, 0);
    EXPECT_GT(win, gameplay);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Bots, TutorialFlight,
                         ::testing::Values(Steer{"StillStick", false}, Steer{"Weaving", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Levels, EachLayoutIsBuiltAtTheCountersThatReachItAndWaitsForPlay) {
    TempFolder save("layouts");
    for (int32_t level = 1; level <= 16; ++level) {
        {
            GameRun first(save.Path());
            ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
            auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
            auto& passed = saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds;
            if (passed.empty()) {
                passed.push_back(fendrel::TutorialsManager::GameplayIntroTutorialId);
            }
            fendrel::ProgressData& progress = saveLoad.PersistentData().ProgressData;
            progress.Chapter = level <= 7 ? 1 : 2;
            progress.Mission = level <= 7 ? level + 1 : level - 6;
            progress.GlobalLevel = level;
            saveLoad.Save();
        }
        engine::LogCapture log;
        GameRun run(save.Path());
        ASSERT_TRUE(run.RunUntil([&] { return FindInGame<fendrel::Environment>(run) != nullptr; }, 120));
        const std::string expected = std::string("lvl_l") + (level < 10 ? "0" : "") + std::to_string(level);
        EXPECT_EQ(FindInGame<fendrel::EnvironmentSpawner>(run)->LevelReference().RuntimeKey(), expected);
        run.Frames(30);
        EXPECT_TRUE(run.In<fendrel::MainMenuState>()) << expected;
        fendrel::Environment* environment = FindInGame<fendrel::Environment>(run);
        ASSERT_NE(environment, nullptr);
        // Every object, the finish zone, the wall's blocks (five a row) and the gate.
        EXPECT_GE(environment->GetInteractableController()->Interactables().size(), 5u * 6u + 2u) << expected;
        for (const fendrel::Interactable* interactable :
             environment->GetInteractableController()->Interactables()) {
            EXPECT_NE(interactable, nullptr) << expected;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << expected;
    }
}

}  // namespace
