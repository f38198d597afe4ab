// Steady flight through every layout in the real composition, headless: a save that stands at the
// layout's level (the tutorial's from a fresh save), past the intro and 10 s of flight, a bot
// finger sweeping the joystick from side to side. Every frame of the flight after the warm-up is
// measured up to 2 s before the flight ends (the finish wall breaking and the win flow are not
// steady flight). Reported per layout: the average CPU per frame, the worst frame and the heap
// allocations per frame (operator new and the physics library's allocator; coroutine frames go
// through operator new). The last run names the busiest layout. Goals: at most 500 us a frame on
// average and no allocation.
#include "bench/play/BackgroundWork.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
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

// In the gameplay state with the level neither won nor lost yet.
bool Flying(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    auto* gameplay =
        machine != nullptr ? dynamic_cast<fendrel::GameplayState*>(machine->CurrentState()) : nullptr;
    return gameplay != nullptr && !gameplay->GameWon() && !gameplay->GameLost();
}

// The bot's finger x at frame n: a sweep across the joystick's range and back every 2 s.
float SweepX(long long frame) {
    return 0.5f + 0.25f * std::sin(static_cast<float>(frame) * kFrame * 3.1415927f);
}

// The game thread's CPU time: the process's would also count the music being made on a worker
// thread, which the kernel books to the process a 4 ms tick at a time, into whichever frame the
// tick lands in.
double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A save past the intro tutorial standing at the counters that reach the layout of `level`.
void WriteSave(const std::filesystem::path& folder, int64_t level) {
    std::filesystem::create_directories(folder);
    const int64_t chapter = level <= 7 ? 1 : 2;
    const int64_t mission = level <= 7 ? level + 1 : level - 6;
    std::ofstream(folder / "save.json")
        << R"({"SKPD":{"ProgressData":{"Chapter":)" << chapter << R"(,"GlobalLevel":)" << level
        << R"(,"Mission":)" << mission
        << R"(},"TutorialProgressData":{"PassedTutorialIds":["gameplay_intro_tutorial"]}},"SKV":"1.0.0"})";
}

// The main menu of a returning player waits for Play: the bot presses it.
void PressPlayInTheMainMenu(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    auto* menu =
        machine != nullptr ? dynamic_cast<fendrel::MainMenuState*>(machine->CurrentState()) : nullptr;
    if (menu != nullptr && !menu->GameplayRequired() &&
        content::GameHost::FindInGameScene<fendrel::Environment>(engine) != nullptr) {
        menu->PlayPressed();
    }
}

// Flies the layout and fills `samples` with the steady frames; an empty string when it flew.
std::string FlyLayout(int64_t index, std::vector<FrameSample>& samples) {
    std::random_device rd;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("fendrel-bench-steady-" + std::to_string(rd()));
    if (index > 0) {
        WriteSave(save, index);
    }
    engine::SaveFolder::SetOverride(save);
    std::string error;
    {
        auto engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            error = start.message;
        } else {
            for (int frames = 0; !Flying(*engine) && frames < 1200; ++frames) {
                PressPlayInTheMainMenu(*engine);
                engine->Frame(kFrame);
            }
            engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
            long long frame = 0;
            for (; frame < kWarmUpFrames && Flying(*engine); ++frame) {
                engine::Input::InjectPointerMoveNormalized({SweepX(frame), 0.2f});
                engine->Frame(kFrame);
            }
            if (!Flying(*engine)) {
                error = "the flight ended within the warm-up";
            }
            benchplay::SettleBackgroundWork([&] {
                engine::Input::InjectPointerMoveNormalized({SweepX(frame++), 0.2f});
                engine->Frame(kFrame);
            });
            samples.clear();
            while (error.empty() && Flying(*engine) &&
                   samples.size() < static_cast<size_t>(kMaxMeasuredFrames + kFinishMarginFrames)) {
                engine::Input::InjectPointerMoveNormalized({SweepX(frame++), 0.2f});
                const long long heapBefore = testsupport::AllocationCount();
                const long long bulletBefore = testsupport::BulletAllocationCount();
                const double begin = ThreadCpuMicros();
                engine->Frame(kFrame);
                const double end = ThreadCpuMicros();
                samples.push_back({end - begin, testsupport::AllocationCount() - heapBefore +
                                                    testsupport::BulletAllocationCount() - bulletBefore});
            }
            if (!Flying(*engine)) {
                samples.resize(samples.size() > kFinishMarginFrames ? samples.size() - kFinishMarginFrames
                                                                    : 0);
            }
            engine::Input::InjectPointerUpNormalized({0.5f, 0.2f});
        }
        engine.reset();
    }
    engine::SaveFolder::SetOverride({});
    std::filesystem::remove_all(save);
    return error;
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
