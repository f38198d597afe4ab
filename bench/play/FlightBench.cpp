// A steady flight frame in the real composition, headless: a fresh save, past the intro and 10 s of
// flight, a finger sweeping the joystick from side to side. Goals: no heap allocation per frame and
// at most 50 us of CPU per frame on the reference machine.
#include "bench/play/BackgroundWork.h"
#include "bench/play/LevelFlight.h"
#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FlightFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        benchplay::LevelFlight flight("flight", 0);
        if (!flight.Error().empty()) {
            state.SkipWithError(flight.Error().c_str());
            engine::Log::SetConsoleLevel(engine::LogLevel::Info);
            return;
        }
        for (int frame = 0; frame < 600 && flight.Flying(); ++frame) {  // 10 s of flight
            flight.Sweep();
            flight.Frame();
        }
        benchplay::SettleBackgroundWork([&flight] {
            flight.Sweep();
            flight.Frame();
        });
        long long allocations = 0;
        bool flew = flight.Flying();
        for (auto _ : state) {
            flight.Sweep();
            const long long before = testsupport::AllocationCount();
            flight.Frame();
            allocations += testsupport::AllocationCount() - before;
            state.PauseTiming();  // finding the game's state walks the scene: not the frame's cost
            flew = flew && flight.Flying();
            state.ResumeTiming();
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        if (!flew) {
            state.SkipWithError("the flight ended while measuring");
        } else if (allocations != 0) {
            state.SkipWithError("a steady flight frame allocated");
        }
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FlightFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
