// A steady flight frame in the real composition, headless: a fresh save, past the intro and 10 s of
// flight, a finger sweeping the joystick from side to side. Goals: no heap allocation per frame and
// at most 50 us of CPU per frame on the reference machine.
#include "bench/play/BackgroundWork.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool Flying(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    return machine != nullptr && dynamic_cast<fendrel::GameplayState*>(machine->CurrentState()) != nullptr;
}

// The finger's x at frame n: a sweep across the joystick's range and back every 2 s.
float SweepX(long long frame) {
    return 0.5f + 0.25f * std::sin(static_cast<float>(frame) * kFrame * 3.1415927f);
}

void BM_FlightFrame(benchmark::State& state) {
    std::random_device rd;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("fendrel-bench-flight-" + std::to_string(rd()));
    engine::SaveFolder::SetOverride(save);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        auto engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            state.SkipWithError(start.message.c_str());
            return;
        }
        int frames = 0;
        while (!Flying(*engine) && frames < 1200) {
            engine->Frame(kFrame);
            ++frames;
        }
        engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
        long long frame = 0;
        for (; frame < 600; ++frame) {  // 10 s of flight with the finger sweeping
            engine::Input::InjectPointerMoveNormalized({SweepX(frame), 0.2f});
            engine->Frame(kFrame);
        }
        benchplay::SettleBackgroundWork([&] {
            engine::Input::InjectPointerMoveNormalized({SweepX(frame++), 0.2f});
            engine->Frame(kFrame);
        });
        const long long before = testsupport::AllocationCount();
        for (auto _ : state) {
            engine::Input::InjectPointerMoveNormalized({SweepX(frame++), 0.2f});
            engine->Frame(kFrame);
        }
        const long long allocations = testsupport::AllocationCount() - before;
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        if (allocations != 0) {
            state.SkipWithError("a steady flight frame allocated");
        }
        engine.reset();
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::SaveFolder::SetOverride({});
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_FlightFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
