// The home screen in the real composition, headless, on a save past the introduction. Goals (a
// run over an allocation goal fails): an idle frame (the daily previews bouncing, the next segment
// pulsing, or the countdown ticking) makes no heap allocation and costs under 0.3 ms of UI update
// and draw-list build; a coin change, which refreshes the four upgrade buttons and the coin
// counter, takes under 50 us and allocates nothing.
//
// The frame measured is the whole headless engine frame (the null renderer still builds the draw
// lists), so it bounds the UI's share from above.
#include "bench/play/BackgroundWork.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Container& Project(engine::Engine& engine) {
    return engine.Service<engine::ProjectContext>().GetContainer();
}

bool HomeShown(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    if (machine == nullptr || dynamic_cast<fendrel::MainMenuState*>(machine->CurrentState()) == nullptr) {
        return false;
    }
    for (engine::GameObject* root : engine.ActiveScene()->GetRootGameObjects()) {
        if (auto* ui = root->GetComponentInChildren<fendrel::UIManager>(true)) {
            auto* home = dynamic_cast<fendrel::HomeScreen*>(ui->CurrentScreen());
            return home != nullptr && home->GetGameObject().ActiveInHierarchy();
        }
    }
    return false;
}

// The day's state the home screen starts from.
struct Day {
    int32_t completed = 0;
    int32_t claimed = 0;
};

// A started game standing on its home screen, its save in a temporary folder.
class Home {
public:
    explicit Home(Day day) {
        std::random_device rd;
        _save = std::filesystem::temp_directory_path() / ("fendrel-bench-home-" + std::to_string(rd()));
        engine::SaveFolder::SetOverride(_save);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        {
            // The first start writes the save; it is then past the introduction, with the day set.
            engine::Engine first;
            if (!Start(first)) {
                return;
            }
            auto& saveLoad = Project(first).Resolve<fendrel::ISaveLoadService>();
            fendrel::PersistentData& data = saveLoad.PersistentData();
            data.TutorialProgressData.PassedTutorialIds.push_back(
                fendrel::TutorialsManager::GameplayIntroTutorialId);
            data.DailyRewardData.Completed = day.completed;
            data.DailyRewardData.Claimed = day.claimed;
            saveLoad.Save();
        }
        _engine = std::make_unique<engine::Engine>();
        if (!Start(*_engine)) {
            return;
        }
        int frames = 0;
        while (!HomeShown(*_engine) && frames < 1200) {
            _engine->Frame(kFrame);
            ++frames;
        }
        if (!HomeShown(*_engine)) {
            _error = "the home screen did not come";
            return;
        }
        for (int i = 0; i < 120; ++i) {
            _engine->Frame(kFrame);  // warm: the layouts settled, the previews placed, the timer ticked
        }
        benchplay::SettleBackgroundWork([this] { _engine->Frame(kFrame); });
    }
    ~Home() {
        _engine.reset();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        engine::SaveFolder::SetOverride({});
        std::filesystem::remove_all(_save);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    bool Ready() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    engine::Engine& Engine() { return *_engine; }

private:
    bool Start(engine::Engine& engine) {
        const content::StartResult start = content::GameHost::Start(engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            _error = start.message;
            return false;
        }
        int frames = 0;
        while (content::GameHost::CurrentGameStateMachine(engine) == nullptr && frames < 600) {
            engine.Frame(kFrame);
            ++frames;
        }
        return true;
    }

    std::filesystem::path _save;
    std::unique_ptr<engine::Engine> _engine;
    std::string _error;
};

void IdleFrames(benchmark::State& state, Day day) {
    Home home(day);
    if (!home.Ready()) {
        state.SkipWithError(home.Error().c_str());
        return;
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        home.Engine().Frame(kFrame);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError("an idle home frame allocated");
    }
}

void TwentySecondsOfFrames(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Boxes earned and waiting: the second preview bounces, the fourth segment pulses.
void BM_HomeIdleWithBoxesToClaim(benchmark::State& state) {
    IdleFrames(state, {.completed = 3, .claimed = 1});
}
BENCHMARK(BM_HomeIdleWithBoxesToClaim)->Apply(TwentySecondsOfFrames);

// Everything of the day claimed: the countdown to the reset ticks every quarter second.
void BM_HomeIdleCountingDown(benchmark::State& state) {
    IdleFrames(state, {.completed = 10, .claimed = 4});
}
BENCHMARK(BM_HomeIdleCountingDown)->Apply(TwentySecondsOfFrames);

// One coin more or less: the four upgrade buttons and the coin counter refresh.
void BM_HomeCoinChange(benchmark::State& state) {
    Home home({.completed = 3, .claimed = 1});
    if (!home.Ready()) {
        state.SkipWithError(home.Error().c_str());
        return;
    }
    fendrel::InventorySlot& coins = Project(home.Engine()).Resolve<fendrel::IInventory>().GetAllSlots()[0];
    int64_t step = 1;
    long long allocations = 0;
    // A frame between changes, as in play: the punch the change restarts is then recycled.
    for (auto _ : state) {
        const long long before = testsupport::AllocationCount();
        coins.AddAmount(step);
        allocations += testsupport::AllocationCount() - before;
        step = -step;
        state.PauseTiming();
        home.Engine().Frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_change"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError("a coin change allocated");
    }
}
BENCHMARK(BM_HomeCoinChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
