// Steady flight through every layout in the real composition, headless: a save that stands at the
// layout's level (the tutorial's from a fresh save), past the intro and 10 s of flight, a bot
// finger sweeping the joystick from side to side. Every frame of the flight after the warm-up is
// measured up to 2 s before the flight ends (the finish wall breaking and the win flow are not
// steady flight). Reported per layout: the average CPU per frame, the worst frame and the heap
// allocations per frame (operator new and the physics library's allocator; coroutine frames go
// through operator new). The last run names the busiest layout. Goals: at most 500 us a frame on
// average and no allocation.
#include "bench/play/BackgroundWork.h"
#include "bench/play/LevelFlight.h"
#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 600;            // 10 s of flight
constexpr int kFinishMarginFrames = 120;      // 2 s before the flight ends
constexpr int kMaxMeasuredFrames = 60 * 300;  // a layout flown for 5 min is cut there
constexpr int kLayouts = 17;                  // the tutorial and lvl_l01 .. lvl_l16

struct FrameSample {
    double cpuMicros = 0.0;
    long long allocations = 0;
};

struct Busiest {
    std::string layout;
    double averageMicros = 0.0;
    double worstMicros = 0.0;
    double allocationsPerFrame = 0.0;
};
Busiest g_busiest;

std::string LayoutKey(int64_t index) {
    if (index == 0) {
        return "lvl_tutorial";
    }
    return std::string("lvl_l") + (index < 10 ? "0" : "") + std::to_string(index);
}

// Flies the layout and fills `samples` with the steady frames; an empty string when it flew.
std::string FlyLayout(int64_t index, std::vector<FrameSample>& samples) {
    benchplay::LevelFlight flight("steady", index);
    if (!flight.Error().empty()) {
        return flight.Error();
    }
    for (int frame = 0; frame < kWarmUpFrames && flight.Flying(); ++frame) {
        flight.Sweep();
        flight.Frame();
    }
    if (!flight.Flying()) {
        return "the flight ended within the warm-up";
    }
    benchplay::SettleBackgroundWork([&flight] {
        flight.Sweep();
        flight.Frame();
    });
    samples.clear();
    while (flight.Flying() &&
           samples.size() < static_cast<size_t>(kMaxMeasuredFrames + kFinishMarginFrames)) {
        flight.Sweep();
        const long long heapBefore = testsupport::AllocationCount();
        const long long bulletBefore = testsupport::BulletAllocationCount();
        const double begin = benchplay::ThreadCpuMicros();
        flight.Frame();
        const double end = benchplay::ThreadCpuMicros();
        samples.push_back({end - begin, testsupport::AllocationCount() - heapBefore +
                                            testsupport::BulletAllocationCount() - bulletBefore});
    }
    if (!flight.Flying()) {
        samples.resize(samples.size() > kFinishMarginFrames ? samples.size() - kFinishMarginFrames : 0);
    }
    return {};
}

void BM_SteadyFlight(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::string key = LayoutKey(state.range(0));
    std::vector<FrameSample> samples;
    samples.reserve(kMaxMeasuredFrames + kFinishMarginFrames);
    for (auto _ : state) {
        const std::string error = FlyLayout(state.range(0), samples);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    if (samples.empty()) {
        if (!state.error_occurred()) {
            state.SkipWithError("no steady frame to measure");
        }
        return;
    }
    double total = 0.0;
    double worst = 0.0;
    long long allocations = 0;
    for (const FrameSample& sample : samples) {
        total += sample.cpuMicros;
        worst = std::max(worst, sample.cpuMicros);
        allocations += sample.allocations;
    }
    const double frames = static_cast<double>(samples.size());
    const Busiest run{key, total / frames, worst, static_cast<double>(allocations) / frames};
    state.counters["frames"] = frames;
    state.counters["cpu_us_avg"] = run.averageMicros;
    state.counters["cpu_us_worst"] = run.worstMicros;
    state.counters["allocs_per_frame"] = run.allocationsPerFrame;
    state.SetLabel(key);
    if (run.averageMicros > g_busiest.averageMicros) {
        g_busiest = run;
    }
}
BENCHMARK(BM_SteadyFlight)->DenseRange(0, kLayouts - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteadyFlightBusiest(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (g_busiest.layout.empty()) {
        state.SkipWithError("no layout flew");
        return;
    }
    state.counters["cpu_us_avg"] = g_busiest.averageMicros;
    state.counters["cpu_us_worst"] = g_busiest.worstMicros;
    state.counters["allocs_per_frame"] = g_busiest.allocationsPerFrame;
    state.SetLabel(g_busiest.layout);
    if (g_busiest.allocationsPerFrame > 0.0) {
        state.SkipWithError("the busiest layout allocated in steady flight");
    }
}
BENCHMARK(BM_SteadyFlightBusiest)->Iterations(1);

}  // namespace
