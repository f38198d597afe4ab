// A frame of flight, headless, with the shipped content: first bare (no guns), then with seven
// level-7 guns (four barrels each) firing, half of their bullets meeting an environment wall kept
// 50 u ahead of the aircraft, with muzzle, hit and trail effects. Goals for the armed frame: no
// heap allocation in a steady frame (operator new and Bullet's own allocator) and at most 200 us
// of CPU. The run reports the bullets in flight and the armed frame's ratio to the bare one.
// Each repetition is a game of its own flying lvl_l08 in its left lane (x -8), which nothing stands
// in short of z 500: there the bare aircraft takes no gun from a gate, the armed one's bullets meet
// only the wall, and neither flies into anything. 10 s of flight settle it (to z 140) and the
// frames measured end near z 280, far short of the finish. A measured frame that is not flight
// (won, lost, a menu) or that changed the guns fails the run.
#include "bench/play/BackgroundWork.h"
#include "bench/play/LevelFlight.h"
#include "content/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int64_t kLayout = 8;        // lvl_l08
constexpr float kLane = -8.0f;        // its left lane
constexpr int kSettleFrames = 600;    // 10 s of flight
constexpr int kMeasuredFrames = 600;  // 10 s more
constexpr int kArmedGuns = 7;
constexpr int kArmedLevel = 7;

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

// A game flying the lane with the guns the benchmark asks for, settled; `error` says what failed.
struct Flight {
    benchplay::LevelFlight level{"weapons", kLayout};
    fendrel::WeaponController* weapons = nullptr;
    fendrel::ProjectileSpawner* projectiles = nullptr;
    size_t guns = 0;
    std::string error;

    explicit Flight(bool armed) {
        if (!level.Error().empty()) {
            error = level.Error();
            return;
        }
        engine::Engine& engine = level.Engine();
        fendrel::Player& player = level.Player();
        weapons = content::GameHost::FindInGameScene<fendrel::WeaponController>(engine);
        projectiles = content::GameHost::FindInGameScene<fendrel::ProjectileSpawner>(engine);
        if (weapons == nullptr || projectiles == nullptr || player.CurrentAircraft() == nullptr) {
            error = "the flight has no guns to fly with";
            return;
        }
        if (armed) {
            weapons->UpdateWeapons(player.CurrentAircraft()->GetWeaponViewContainer(), kArmedGuns,
                                   kArmedLevel);
            guns = kArmedGuns;
        } else {
            weapons->ReleaseWeapons();
        }
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.SetLayer(fendrel::LayerNames::EnvironmentLayer);
        wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(6.0f, 10.0f, 1.0f));
        wall.AddComponent<WallAhead>().follow = &player.GetTransform();
        // Settle: the pools and buffers reach their size before anything is counted.
        for (int i = 0; i < kSettleFrames && level.Flying(); ++i) {
            level.SteerTo(kLane);
            level.Frame();
        }
        benchplay::SettleBackgroundWork([this] {
            level.SteerTo(kLane);
            level.Frame();
        });
        if (!level.Flying()) {
            error = "the flight ended while settling";
        } else if (!weapons->IsWeaponsActive()) {
            error = "the aircraft's guns are not firing";
        } else if (weapons->CurrentWeapons().size() != guns) {
            error = "the aircraft flies with " + std::to_string(weapons->CurrentWeapons().size()) +
                    " guns, not " + std::to_string(guns);
        }
    }

    size_t BulletsInFlight() const {
        std::vector<fendrel::Bullet*> bullets;
        projectiles->GetGameObject().GetComponentsInChildren(bullets);
        return bullets.size();
    }
};

std::vector<double> g_bareMicros;

void RunFrames(benchmark::State& state, bool armed) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Flight flight(armed);
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    long long heap = 0;
    long long bullet = 0;
    long long frames = 0;
    size_t inFlight = 0;
    double cpuMicros = 0.0;
    for (auto _ : state) {
        flight.level.SteerTo(kLane);
        const long long bulletBefore = testsupport::BulletAllocationCount();
        const double begin = benchplay::ThreadCpuMicros();
        {
            testsupport::CountAllocations count;
            flight.level.Frame();
            heap += count.Count();
        }
        cpuMicros += benchplay::ThreadCpuMicros() - begin;
        bullet += testsupport::BulletAllocationCount() - bulletBefore;
        ++frames;
        state.PauseTiming();
        if (!flight.level.Flying()) {
            state.SkipWithError("the flight ended while measuring");
            break;
        }
        if (flight.weapons->CurrentWeapons().size() != flight.guns) {
            state.SkipWithError("the aircraft's guns changed while measuring");
            break;
        }
        inFlight += flight.BulletsInFlight();
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    const double perFrame = static_cast<double>(frames);
    state.counters["heap_allocs_per_frame"] = static_cast<double>(heap) / perFrame;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bullet) / perFrame;
    state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / perFrame;
    state.counters["cpu_us_per_frame"] = cpuMicros / perFrame;
    if (heap > 0 || bullet > 0) {
        const std::string message = "a steady flight frame allocated: " + std::to_string(heap) +
                                    " from the heap and " + std::to_string(bullet) +
                                    " from the physics allocator in " + std::to_string(frames) + " frames";
        state.SkipWithError(message.c_str());
        return;
    }
    if (!armed) {
        g_bareMicros.push_back(cpuMicros / perFrame);
    } else if (!g_bareMicros.empty()) {
        // Against the bare repetitions' median.
        std::vector<double> bare = g_bareMicros;
        std::nth_element(bare.begin(), bare.begin() + static_cast<long>(bare.size() / 2), bare.end());
        state.counters["ratio_to_bare"] = cpuMicros / perFrame / bare[bare.size() / 2];
    }
}

void BM_FlightFrameBare(benchmark::State& state) {
    RunFrames(state, false);
}

void BM_FlightFrameSevenLevelSevenGuns(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_FlightFrameBare)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(BM_FlightFrameSevenLevelSevenGuns)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3);

}  // namespace
