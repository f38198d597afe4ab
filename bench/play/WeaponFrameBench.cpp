// A frame of flight, headless, with the shipped content: first bare (no guns), then with seven
// level-7 guns (four barrels each) firing, half of their bullets meeting an environment wall kept
// 50 u ahead of the aircraft, with muzzle, hit and trail effects. Goals for the armed frame: no
// heap allocation in a steady frame (operator new and Bullet's own allocator) and at most 200 us
// of CPU. The run reports the bullets in flight and the armed frame's ratio to the bare one.
#include "bench/play/BackgroundWork.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SaveFolder.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps itself a set distance ahead of the aircraft, covering the right half of the gun rows.
class WallAhead final : public engine::Component {
public:
    engine::Transform* follow = nullptr;

protected:
    void FixedUpdate() override {
        const engine::Vector3 at = follow->Position();
        GetTransform().SetPosition(engine::Vector3(at.x + 3.0f, at.y, at.z + 50.0f));
    }
};

// One game for both benchmarks, flying with the guns as each one asks.
struct Flight {
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path save;
    fendrel::Player* player = nullptr;
    fendrel::WeaponController* weapons = nullptr;
    fendrel::ProjectileSpawner* projectiles = nullptr;
    std::string error;

    static Flight& Get() {
        static Flight flight;
        return flight;
    }

    Flight() {
        std::random_device rd;
        save = std::filesystem::temp_directory_path() / ("fendrel-bench-weapons-" + std::to_string(rd()));
        engine::SaveFolder::SetOverride(save);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine = std::make_unique<engine::Engine>();
        const content::StartResult start = content::GameHost::Start(*engine, FENDREL_CONTENT_DIR);
        if (!start.started) {
            error = start.message;
            return;
        }
        for (int i = 0; i < 1200 && !Armed(); ++i) {
            engine->Frame(kFrame);
        }
        if (!Armed()) {
            error = "the aircraft never got its gun";
            return;
        }
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.SetLayer(fendrel::LayerNames::EnvironmentLayer);
        wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(6.0f, 10.0f, 1.0f));
        wall.AddComponent<WallAhead>().follow = &player->GetTransform();
    }
    ~Flight() {
        engine.reset();
        engine::SaveFolder::SetOverride({});
        std::filesystem::remove_all(save);
    }

    bool Armed() {
        player = content::GameHost::FindInGameScene<fendrel::Player>(*engine);
        weapons = content::GameHost::FindInGameScene<fendrel::WeaponController>(*engine);
        projectiles = content::GameHost::FindInGameScene<fendrel::ProjectileSpawner>(*engine);
        return player != nullptr && weapons != nullptr && projectiles != nullptr &&
               player->CurrentAircraft() && !weapons->CurrentWeapons().empty() && weapons->IsWeaponsActive();
    }

    size_t BulletsInFlight() const {
        std::vector<fendrel::Bullet*> bullets;
        projectiles->GetGameObject().GetComponentsInChildren(bullets);
        return bullets.size();
    }
};

double g_bareMicros = 0.0;

void RunFrames(benchmark::State& state, Flight& flight, bool armed) {
    // Settle: the pools and buffers reach their size before anything is counted.
    for (int i = 0; i < 600; ++i) {
        flight.engine->Frame(kFrame);
    }
    benchplay::SettleBackgroundWork([&flight] { flight.engine->Frame(kFrame); });
    long long heap = 0;
    long long bullet = 0;
    long long frames = 0;
    size_t inFlight = 0;
    double cpuMicros = 0.0;
    for (auto _ : state) {
        const long long bulletBefore = testsupport::BulletAllocationCount();
        const std::clock_t begin = std::clock();
        {
            testsupport::CountAllocations count;
            flight.engine->Frame(kFrame);
            heap += count.Count();
        }
        cpuMicros += static_cast<double>(std::clock() - begin) * 1e6 / CLOCKS_PER_SEC;
        bullet += testsupport::BulletAllocationCount() - bulletBefore;
        ++frames;
        state.PauseTiming();
        inFlight += flight.BulletsInFlight();
        state.ResumeTiming();
    }
    const double perFrame = static_cast<double>(frames);
    state.counters["heap_allocs_per_frame"] = static_cast<double>(heap) / perFrame;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bullet) / perFrame;
    state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / perFrame;
    state.counters["cpu_us_per_frame"] = cpuMicros / perFrame;
    if (heap > 0 || bullet > 0) {
        state.SkipWithError("a steady flight frame allocated");
    }
    if (!armed) {
        g_bareMicros = cpuMicros / perFrame;
    } else if (g_bareMicros > 0.0) {
        state.counters["ratio_to_bare"] = cpuMicros / perFrame / g_bareMicros;
    }
}

void BM_FlightFrameBare(benchmark::State& state) {
    Flight& flight = Flight::Get();
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    flight.weapons->ReleaseWeapons();
    RunFrames(state, flight, false);
}

void BM_FlightFrameSevenLevelSevenGuns(benchmark::State& state) {
    Flight& flight = Flight::Get();
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    flight.weapons->UpdateWeapons(flight.player->CurrentAircraft()->GetWeaponViewContainer(), 7, 7);
    RunFrames(state, flight, true);
}

BENCHMARK(BM_FlightFrameBare)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);
BENCHMARK(BM_FlightFrameSevenLevelSevenGuns)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

}  // namespace
