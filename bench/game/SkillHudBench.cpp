// The in-flight pools, skills and HUD: a hit on a health pool with two listeners, a skill activated
// and released on a warm pool with its template cached, the HUD's steady frame with every display
// bound (energy charging, the current skill pulsing) against the same host unbound, and a carousel
// refresh. None of the first three may allocate.
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempFolder.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/EnergySystem/AircraftEnergy.h"
#include "game/Scripts/Game/HealthSystem/AircraftHealth.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillController.h"
#include "game/Scripts/Game/SkillSystem/SkillSpawner.h"
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "game/Scripts/UI/HUDSystem/HUDPoolDisplays.h"
#include "game/Scripts/UI/HUDSystem/HUDSkillDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Measures health events, skill activation, HUD frames and the skill carousel. Allocations turns a
// counter reading taken before a loop into a rate per iteration for the first two. SkillContent
// loads a single skill setting through the current engine, so an engine must exist before it is
// built; the skill benchmark and HudHost both rest on it. HudHost assembles the whole HUD, and
// SteadyFrameMicros builds a new one for each call, bound or unbound, so that BM_HudSteadyFrame
// can subtract one time from the other.
void Allocations(benchmark::State& state, long long before) {
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_HealthTakeDamageTwoListeners(benchmark::State& state) {
    engine::Engine engine;
    auto& health = engine::GameObject::Create("Unit").AddComponent<fendrel::AircraftHealth>();
    float seen = 0.0f;
    // The listener accepts a null event and counts it as 0. Both listeners write to `seen`, which
    // is used after the loop so that their work is kept.
    engine::Subscription a = health.OnDamageTaken().Subscribe(
        [&](fendrel::IHealth&, const fendrel::HealthEvent* e) { seen += e != nullptr ? e->Value : 0.0f; });
    engine::Subscription b = health.OnHpChanged().Subscribe(
        [&](fendrel::IHealth& h, const fendrel::HealthEvent*) { seen += h.CurrentHp(); });
    fendrel::HealthEvent hit{{}, 1.0f};
    fendrel::HealthEvent heal{{}, 1.0f};
    // There is no warm-up before this reading, so even the very first hit has to do without
    // allocating.
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        health.TakeDamage(hit);
        // Set anew each round, so that nothing TakeHeal may leave in the event carries over.
        // Healing the same 1 that the hit took keeps the pool from draining over a long run.
        heal.Value = 1.0f;
        health.TakeHeal(heal);
    }
    Allocations(state, before);
    // A damage and a heal count as one event each, hence the 2. The flags divide by time and
    // invert, giving seconds per event: 1000 iterations in 40 us are 40 us / 2000 = 20 ns.
    state.counters["ns_per_hit"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_HealthTakeDamageTwoListeners);

class BenchSkill final : public fendrel::Skill {
protected:
    // Starts the timer and does nothing else, so the benchmark times the controller, spawner and
    // pool and not the work of a skill.
    void OnActivate() override { SetRemainingTime(Duration()); }
    void OnRelease() override {}
};

// The skill settings of the benchmarks, read from a small content folder.
struct SkillContent {
    SkillContent() {
        // The types are registered before anything is loaded, since the settings file names its
        // type in `$type`. Both files must also be written before the folder is opened.
        fendrel::RegisterContentTypes();
        folder.Write("manifest.json", R"({"settings": {"s": "settings/s.json"}})");
        // The id is what EquipSkill asks for, and the asset reference is the key under which the
        // benchmark registers its prefab. Changing either one here breaks that match.
        folder.Write("settings/s.json",
                     R"({"$type": "SkillSettings", "_id": "skill_bench", "_assetReference": "tmpl_s",
                         "_nonStackable": true})");
        assets.Open(folder.Path().string());
        settings = assets.Load<fendrel::SkillSettings>("s");
        // Stored under the id read from the file, so the collection and EquipSkill agree on the
        // name.
        collection.settings[settings->Id()] = settings;
    }
    fendreltest::TempFolder folder{"skill-bench"};
    // Fetched from the current engine while the members are initialised, so building a
    // SkillContent without a live engine cannot work. The reference must not be used after that
    // engine ends.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    const fendrel::SkillSettings* settings = nullptr;
    uitest::ScriptedSkills collection;
};

void BM_SkillActivateAndReleaseWarm(benchmark::State& state) {
    // The spawner releases its templates through the asset manager as the engine ends: it goes last.
    pool_test::PrefabAssetManager loads;
    engine::Engine engine;
    SkillContent content;
    const fendrel::SkillSettings* settings = content.settings;
    engine::Prefab prefab("tmpl_s", [settings](engine::BuildContext& ctx, engine::GameObject& root) {
        ctx.Add<BenchSkill>(root).SetSettings(settings);
    });
    loads.prefabs["tmpl_s"] = &prefab;
    engine::Container container;
    fendreltest::MemorySaveLoadService save;
    content_test::FollowingCameraStub camera;
    // Kept inactive until the pool, the effect spawner and everything built on them are
    // constructed; it is activated just before the controller is made.
    engine::GameObject& project = engine::GameObject::Create("Project", nullptr, false);
    auto& pool = project.AddComponent<fendrel::MainPool>();
    auto& vfx = project.AddComponent<fendrel::VfxSpawner>();
    container.Bind<fendrel::IPool>().FromInstance(pool);
    pool.Construct(container);
    vfx.Construct(pool, loads);
    engine::GameObject& scene = engine::GameObject::Create("Game");
    auto& projectiles = engine::GameObject::Create("Projectiles", &scene.GetTransform())
                            .AddComponent<fendrel::ProjectileSpawner>();
    projectiles.Construct(pool, loads, vfx, nullptr);
    auto& spawner =
        engine::GameObject::Create("Skills", &scene.GetTransform()).AddComponent<fendrel::SkillSpawner>();
    spawner.Construct(pool, content.collection, save, loads, projectiles, vfx, nullptr, camera);
    project.SetActive(true);
    auto& controller =
        engine::GameObject::Create("Player", &scene.GetTransform()).AddComponent<fendrel::SkillController>();
    controller.Initialize(nullptr, content.collection, spawner);
    // Comes after Initialize, which gives the controller the collection and the spawner it needs.
    controller.EquipSkill(0, {"skill_bench", 3});
    auto pair = [&] {
        controller.ActivateSkill();
        // Releases the skill at the end of the active list, which is the one just activated. It
        // relies on ActivateSkill having added one, as back() on an empty list is undefined. Each
        // pair leaves the list as long as it found it.
        controller.ReleaseSkill(controller.ActiveSkills().back().Get());
    };
    for (int i = 0; i < 100; ++i) {
        pair();
        engine.Frame(1.0f / 60.0f);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        // Frames pass only in the warm-up; here pairs follow each other directly, so the time has
        // no engine frame in it.
        pair();
    }
    Allocations(state, before);
    // The scene goes while the services it was given still stand.
    engine::Destroy(scene);
    // The container, save service and camera stub are declared after the engine and so are
    // destroyed before it. Leaving these objects to the end of the engine would be too late, so
    // they are destroyed by hand and one more frame is run while those services exist.
    engine::Destroy(project);
    engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_SkillActivateAndReleaseWarm)->Unit(benchmark::kMicrosecond);

// The HUD host: health, energy and speed displays and a three-holder carousel over three skills.
struct HudHost {
    // All members are already built when this body runs. It equips the same skill in three slots
    // with 1, 2 and 3, wires up the displays, and binds them only on request.
    explicit HudHost(bool bound) {
        for (int i = 0; i < 3; ++i) {
            controller.EquipSkill(i, {"skill_bench", i + 1});
        }
        energy.SetChargeRate(&rate);
        Bar(health).SetParts(&Slider(), &Label());
        Bar(energyDisplay).SetParts(&Slider(), &Label());
        speedDisplay.SetLabel(&Label());
        engine::ui::RectTransform& idle = Rect("Idle");
        std::vector<engine::Ref<engine::ui::RectTransform>> holders;
        for (int i = 0; i < 3; ++i) {
            holders.emplace_back(&Rect("Holder"));
        }
        skills.SetSkillItemViewPrefab(&item);
        skills.SetSkillHolders(holders);
        skills.SetSkillPoolTransform(&idle);
        // The middle of the three holders is the current one, which leaves one holder on either
        // side.
        skills.SetCurrent(holders[1].Get(), nullptr);
        skills.SetPulse(1.0f, 0.1f, 1.0f);
        // An unbound host has the same objects and parts and lacks only these calls. The
        // difference in frame time is therefore what bound displays cost.
        if (bound) {
            health.Initialize(healthPool);
            energyDisplay.Initialize(energy);
            skills.Initialize(&controller, &energy, &content.collection, nullptr);
        }
        // Starts from empty energy, so there is something to charge in the frames that follow.
        energy.UpdateCurrentEnergy(0);
    }
    engine::ui::RectTransform& Rect(const char* name) {
        return static_cast<engine::ui::RectTransform&>(
            engine::GameObject::CreateWith<engine::ui::RectTransform>(name, &root.GetTransform())
                .GetTransform());
    }
    // Each call makes a new child of the root, so the health and energy bars get separate sliders
    // and labels.
    engine::ui::Slider& Slider() { return Rect("Slider").GetGameObject().AddComponent<engine::ui::Slider>(); }
    engine::ui::Text& Label() { return Rect("Label").GetGameObject().AddComponent<engine::ui::Text>(); }
    template <class T>
    T& Bar(T& display) {
        return display;
    }

    // Members are initialised in the order they are declared. `root` has to stay above the
    // component references, because each of those adds its component to it.
    SkillContent content;
    engine::Prefab item{
        "Item",
        [](engine::BuildContext& ctx, engine::GameObject& r) {
            ctx.Add<fendrel::SkillItemView>(r).SetParts({.background = &ctx.Add<engine::ui::Image>(r)});
        },
        engine::RootTransform<engine::ui::RectTransform>{}};
    fendrel::Stat rate{fendrel::StatId::None, 1.0f, false};
    engine::GameObject& root = engine::GameObject::CreateWith<engine::ui::RectTransform>("HUD");
    fendrel::AircraftHealth& healthPool = root.AddComponent<fendrel::AircraftHealth>();
    fendrel::AircraftEnergy& energy = root.AddComponent<fendrel::AircraftEnergy>();
    fendrel::SkillController& controller = root.AddComponent<fendrel::SkillController>();
    fendrel::HUDHealthDisplay& health = root.AddComponent<fendrel::HUDHealthDisplay>();
    fendrel::HUDEnergyDisplay& energyDisplay = root.AddComponent<fendrel::HUDEnergyDisplay>();
    fendrel::HUDSpeedDisplay& speedDisplay = root.AddComponent<fendrel::HUDSpeedDisplay>();
    fendrel::HUDSkillDisplay& skills = root.AddComponent<fendrel::HUDSkillDisplay>();
};

double SteadyFrameMicros(bool bound, long long& allocations) {
    // A new engine and host for each call, so the bound and unbound runs share no objects and
    // start from the same state.
    engine::Engine engine;
    HudHost host(bound);
    float speed = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // The speed changes every frame, so the label always has a new value to show. It climbs by
        // 0.1 to about 12 in the warm-up and to about 72 by the end of the measured frames.
        host.speedDisplay.UpdateSpeed(speed += 0.1f);
        engine.Frame(1.0f / 60.0f);
    }
    // Emptied again, so charging starts from zero in the measured frames whatever the warm ones
    // added.
    host.energy.UpdateCurrentEnergy(0);
    constexpr int kFrames = 600;
    const long long before = testsupport::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        host.speedDisplay.UpdateSpeed(speed += 0.1f);
        engine.Frame(1.0f / 60.0f);
    }
    const auto end = std::chrono::steady_clock::now();
    // Read after the clock has stopped, as the first reading was taken before it started, so
    // neither reading is part of the time.
    allocations = testsupport::AllocationCount() - before;
    return std::chrono::duration<double, std::micro>(end - start).count() / kFrames;
}

void BM_HudSteadyFrame(benchmark::State& state) {
    double bound = 0.0;
    double unbound = 0.0;
    long long allocations = 0;
    long long ignored = 0;
    for (auto _ : state) {
        // SteadyFrameMicros overwrites the count and does not add to it, so the counter reported
        // below is that of the last bound run. The times are summed and averaged.
        bound += SteadyFrameMicros(true, allocations);
        unbound += SteadyFrameMicros(false, ignored);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bound_us_per_frame"] = bound / runs;
    state.counters["unbound_us_per_frame"] = unbound / runs;
    // The share of the displays alone: with sums of 100 and 60 us over 5 iterations it is 40 / 5 =
    // 8 us a frame.
    state.counters["displays_us_per_frame"] = (bound - unbound) / runs;
    state.counters["allocs_per_600_frames"] = static_cast<double>(allocations);
}
// The count is fixed because one iteration is already long: two hosts built and 720 frames run on
// each. The benchmark's own time covers all of that, so the figures per frame are in the counters.
BENCHMARK(BM_HudSteadyFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HudCarouselRefresh(benchmark::State& state) {
    engine::Engine engine;
    HudHost host(true);
    engine.Frame(1.0f / 60.0f);
    // Taken after one frame with the displays bound, so views made while the carousel was first
    // filled are left out.
    const size_t made = host.skills.MadeViewCount();
    for (auto _ : state) {
        // Raises the event by hand with the equipment unchanged, so the carousel refreshes the
        // same three skills. A counter of 0 below means that it reused its views.
        host.controller.OnSkillsUpdated().Invoke();
    }
    state.counters["views_made_after_first_six"] = static_cast<double>(host.skills.MadeViewCount() - made);
}
BENCHMARK(BM_HudCarouselRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
