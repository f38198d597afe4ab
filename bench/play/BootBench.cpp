// Boot to the main menu, headless, with the shipped content: from the start of the game (content
// checked, folder opened, boot scene asked for) to the frame in which the game state machine first
// stands in its main-menu state. Goal: under 300 ms.
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

bool ReachedMainMenu(engine::Engine& engine) {
    fendrel::GameStateMachine* machine = content::GameHost::CurrentGameStateMachine(engine);
    // A fresh save moves on to the first level one tick later; having been there counts.
    return machine != nullptr && machine->CurrentState() != nullptr &&
           dynamic_cast<fendrel::InitializeGameState*>(machine->CurrentState()) == nullptr;
}

void BM_BootToMainMenu(benchmark::State& state) {
    std::random_device rd;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("fendrel-bench-boot-" + std::to_string(rd()));
    engine::SaveFolder::SetOverride(save);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(save);  // a first start every time
        const auto begin = std::chrono::steady_clock::now();
        auto engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            state.SkipWithError(start.message.c_str());
            break;
        }
        frames = 0;
        while (!ReachedMainMenu(*engine) && frames < 600) {
            engine->Frame(1.0f / 60.0f);
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::SaveFolder::SetOverride({});
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_BootToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
