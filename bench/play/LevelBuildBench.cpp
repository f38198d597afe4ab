// The level build in the real composition, headless: each layout's template instantiated with
// injection under the environment spawner of a booted "Game" scene, then the frame in which its
// Environment starts (the stats, every object, the finish wall; weapon loads not awaited). Goal:
// the largest layout within 10 ms.
#include "content/GameHost.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/di/Prefab.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// Boots one engine on a temporary save for each layout index, then builds and destroys that layout
// repeatedly inside the same running scene. The index picks the prefab key, and the spawner found
// in the scene serves only as the parent transform. Boot, prefab load and teardown stay outside
// the timed part.
constexpr float kFrame = 1.0f / 60.0f;

// Index 0 is the tutorial; the others are padded to two digits, so 7 gives lvl_l07 and 12 gives
// lvl_l12.
std::string LayoutKey(int64_t index) {
    if (index == 0) {
        return "lvl_tutorial";
    }
    return std::string("lvl_l") + (index < 10 ? "0" : "") + std::to_string(index);
}

void BM_LevelBuild(benchmark::State& state) {
    std::random_device rd;
    // The random suffix keeps runs from sharing a save folder, which is deleted whole at the end.
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("fendrel-bench-level-" + std::to_string(rd()));
    engine::SaveFolder::SetOverride(save);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        auto engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            state.SkipWithError(start.message.c_str());
            return;
        }
        // 120 frames at 1/60 s give the game two seconds to bring up the scene searched below.
        for (int i = 0; i < 120; ++i) {
            engine->Frame(kFrame);
        }
        auto* spawner = content::GameHost::FindInGameScene<fendrel::EnvironmentSpawner>(*engine);
        engine::Scene* scene = engine->FindScene("Game");
        engine::SceneContext* context = scene != nullptr ? engine::SceneContext::Find(*scene) : nullptr;
        if (spawner == nullptr || context == nullptr) {
            state.SkipWithError("no Game scene with an environment spawner");
            return;
        }
        const std::string key = LayoutKey(state.range(0));
        // Loaded before the loop, so no iteration pays for fetching the asset.
        const engine::Prefab* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        for (auto _ : state) {
            engine::GameObject& level =
                context->GetContainer().InstantiatePrefab(*prefab, &spawner->GetTransform());
            engine->Frame(kFrame);  // the Environment's start
            // Destroying the level and running the frame after it are untimed, and each iteration
            // starts without the previous level.
            state.PauseTiming();
            engine::Destroy(level);
            engine->Frame(kFrame);
            state.ResumeTiming();
        }
        state.SetLabel(key);
        // The engine goes first, while the save override still points at an existing folder.
        engine.reset();
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::SaveFolder::SetOverride({});
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_LevelBuild)->DenseRange(0, 16)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
