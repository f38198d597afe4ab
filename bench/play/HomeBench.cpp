// The home screen in the real composition, headless, on a save past the introduction. Goals (a
// run over an allocation goal fails): an idle frame (the daily previews bouncing, the next segment
// pulsing, or the countdown ticking) makes no heap allocation and costs under 0.3 ms of UI update
// and draw-list build; a coin change, which refreshes the four upgrade buttons and the coin
// counter, takes under 50 us and allocates nothing.
//
// The frame measured is the whole headless engine frame (the null renderer still builds the draw
// lists), so it bounds the UI's share from above.
#include "bench/play/MenuHost.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float kFrame = benchsupport::kMenuFrame;
using benchsupport::Project;

// The day's state the home screen starts from.
struct Day {
    int32_t completed = 0;
    int32_t claimed = 0;
};

// A started game standing on its home screen, past the introduction, with the day set.
class Home : public benchsupport::MenuHost {
public:
    explicit Home(Day day)
        : MenuHost([day](fendrel::PersistentData& data) {
              data.TutorialProgressData.PassedTutorialIds.push_back(
                  fendrel::TutorialsManager::GameplayIntroTutorialId);
              data.DailyRewardData.Completed = day.completed;
              data.DailyRewardData.Claimed = day.claimed;
          }) {}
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
