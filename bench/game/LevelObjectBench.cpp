// A warm hit on a stat gate (tap, number, punch, label), on the upgrade platform (tap, number,
// rotation punch, bar and level label) and on a brick wall that loses bricks (an effect task each),
// and 40 live damage numbers following their points with one new each frame. None may allocate
// once warm.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/InteractableWall.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"
#include "tests/game/Support/FlatProgression.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Support/TableStats.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures hits on level objects and frames full of damage numbers, and turns any allocation in a
// timed loop into a failed run. The three hit benchmarks build a small object tree by hand,
// register it with a controller, give that controller counting services and pass the object to
// MeasureHits, which warms it up, times it and ends in ReportAllocations. The damage number
// benchmark runs its own loop over a pool of instances made up front. In each loop the count is
// the difference of two counter readings, so the first reading has to come after all setup and
// warming.
class CountingHaptics final : public fendrel::IHapticsService {
public:
    void Haptic(fendrel::HapticTypes) override { ++taps; }
    long long taps = 0;
};

class CountingDamageText final : public fendrel::IDamageTextSpawner {
public:
    void Request(float, engine::Vector3) override { ++requests; }
    long long requests = 0;
};

// Reports the allocations since `before` per iteration, and fails the run when there were any.
void ReportAllocations(benchmark::State& state, long long before, const char* counter, const char* failure) {
    const long long allocations = testsupport::AllocationCount() - before;
    // The rate is for reading only. The failure test below takes the whole count, so a single
    // allocation in a million iterations still fails the run although the rate rounds to almost
    // nothing.
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError(failure);
    }
}

// Hits `object` until warm, then times one hit an iteration. Between hits a frame passes outside
// the timing (killed tweens free their slots in the next update, as they do between a game's hits)
// and `between` runs; the allocations of the whole timed loop are reported.
template <class Between>
void MeasureHits(benchmark::State& state, engine::Engine& engine, fendrel::Interactable& object,
                 const fendrel::DamageEvent& hit, Between between, const char* failure) {
    // The warm-up keeps the order of the timed loop: `between`, hit, frame. Growth that a hit
    // causes only in the next frame is therefore also done before counting starts. BM_BrickWallHit
    // repeats this 64 in its own average, so the two must change together.
    for (int i = 0; i < 64; ++i) {
        between();
        object.TakeDamage(hit);
        engine.Frame(1.0f / 60.0f);
    }
    // Prepares the object for the first timed hit. It runs before the counter is read, so this one
    // call is not counted.
    between();
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        object.TakeDamage(hit);
        // Pausing stops the clock but not the allocation counter: what the frame and `between`
        // allocate still counts against the run, though their time does not.
        state.PauseTiming();
        engine.Frame(1.0f / 60.0f);
        between();
        state.ResumeTiming();
    }
    ReportAllocations(state, before, "allocs_per_hit", failure);
}

void BM_StatGateWarmHit(benchmark::State& state) {
    engine::Engine engine;
    CountingHaptics haptics;
    CountingDamageText numbers;
    engine::GameObject& gateObject = engine::GameObject::Create("Gate");
    engine::GameObject& view = engine::GameObject::Create("View", &gateObject.GetTransform());
    auto& label = engine::GameObject::Create("Label", &view.GetTransform()).AddComponent<engine::TextMesh>();
    auto& gate = gateObject.AddComponent<fendrel::StatGate>();
    // No wall is set in these parts, so the hit is measured on the view and label alone;
    // BM_BrickWallHit covers the gate with a wall.
    fendrel::StatGate::Parts parts;
    parts.view = &view.GetTransform();
    parts.label = &label;
    gate.SetParts(parts);
    gate.SetStat(fendrel::StatId::Damage, 0, 0.0f);  // the label text keeps its length
    auto& controller = engine::GameObject::Create("Level").AddComponent<fendrel::InteractableController>();
    // The gate is registered before Initialize hands out the services, an order all three hit
    // benchmarks keep. TakeDamage is later called on the gate directly and not through the
    // controller.
    controller.SetInteractables({&gate});
    controller.Initialize(nullptr, &numbers, nullptr, nullptr, nullptr, nullptr, &haptics);
    MeasureHits(
        state, engine, gate, {nullptr, 7, {0, 1, 0}}, [] {}, "a warm stat-gate hit allocated");
}
BENCHMARK(BM_StatGateWarmHit);

// Every spawn is a task that ends at once, as a warm pool's is.
class CountingVfx final : public fendrel::IVfxSpawner {
public:
    // All four spawn forms end in Count, so `spawned` is right whichever one the hit object calls.
    // The arguments are ignored and no effect object is made.
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference&, engine::Vector3) override {
        return Count();
    }
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference&, engine::Vector3, engine::Vector3,
                                          float) override {
        return Count();
    }
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference&, engine::Vector3,
                                          engine::Quaternion) override {
        return Count();
    }
    engine::Task<fendrel::VfxBase*> SpawnOnTarget(const engine::AssetReference&, engine::Transform&,
                                                  engine::Vector3) override {
        return Count();
    }
    long long spawned = 0;

private:
    // Being a coroutine, this gives the caller a real task to handle, but its result is null. Code
    // that uses the result has to cope with having no effect.
    engine::Task<fendrel::VfxBase*> Count() {
        ++spawned;
        co_return nullptr;
    }
};

void BM_UpgradePlatformWarmHit(benchmark::State& state) {
    engine::Engine engine;
    CountingHaptics haptics;
    CountingDamageText numbers;
    fendreltest::TableStats stats;
    stats.values[fendrel::StatId::Power] = 1e9f;  // no hit reaches a level: a rebuild is loads, not a hit
    fendreltest::FlatProgression progression(20);
    engine::GameObject& platformObject = engine::GameObject::Create("Platform");
    engine::GameObject& view = engine::GameObject::Create("View", &platformObject.GetTransform());
    // The label and bar hang under the display, and the display under the view, so whatever moves
    // or scales the view carries them along.
    engine::GameObject& display = engine::GameObject::Create("Display", &view.GetTransform());
    auto& label =
        engine::GameObject::Create("Level", &display.GetTransform()).AddComponent<engine::TextMesh>();
    auto& bar = engine::GameObject::Create("Bar", &display.GetTransform())
                    .AddComponent<fendrel::ProgressBarDisplay>();
    auto& progress = display.AddComponent<fendrel::WeaponUpgradeProgressDisplay>();
    progress.SetParts(&label, &bar);
    auto& platform = platformObject.AddComponent<fendrel::WeaponUpgradePlatform>();
    fendrel::WeaponUpgradePlatform::Parts parts;
    parts.view = &view.GetTransform();
    parts.upgradeProgression = &progression;
    parts.upgradeProgressDisplay = &progress;
    // Three stands are made, and the platform gets plain pointers to them; the objects themselves
    // live in the tree under the view.
    for (int i = 0; i < 3; ++i) {
        parts.platforms.push_back(&engine::GameObject::Create("Stand", &view.GetTransform())
                                       .AddComponent<fendrel::WeaponPlatform>());
    }
    // The parts hold a vector of stands and are moved in, so `parts` must not be read after this
    // line.
    platform.SetParts(std::move(parts));
    auto& controller = engine::GameObject::Create("Level").AddComponent<fendrel::InteractableController>();
    controller.SetInteractables({&platform});
    controller.Initialize(&stats, &numbers, nullptr, nullptr, nullptr, nullptr, &haptics);
    // The empty `between` means nothing here resets the platform from hit to hit. The large Power
    // value set above is what keeps a long run from reaching a level.
    MeasureHits(
        state, engine, platform, {nullptr, 7, {0, 1, 0}}, [] {}, "a warm upgrade-platform hit allocated");
}
BENCHMARK(BM_UpgradePlatformWarmHit);

// A hit of a quarter of the wall's life on a 15-brick wall: four bricks go, each with its effect.
// The wall is stood up again between hits, outside the timing.
void BM_BrickWallHit(benchmark::State& state) {
    engine::Engine engine;
    CountingHaptics haptics;
    CountingDamageText numbers;
    CountingVfx vfx;
    fendreltest::TableStats stats;
    stats.values[fendrel::StatId::Power] = 10;  // a wall of life 40
    engine::GameObject& gateObject = engine::GameObject::Create("Gate");
    engine::GameObject& view = engine::GameObject::Create("View", &gateObject.GetTransform());
    engine::GameObject& wallObject = engine::GameObject::Create("Wall", &gateObject.GetTransform());
    std::vector<engine::GameObject*> bricks;
    for (int i = 0; i < 15; ++i) {
        engine::GameObject& brick = engine::GameObject::Create("Brick", &wallObject.GetTransform());
        // Lays the bricks out in three rows of five, centred on x = 0. Brick 0 is at (-2, 0),
        // brick 7 at (0, 1) since 7 % 5 = 2 and 7 / 5 = 1, and brick 14 at (2, 2).
        brick.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5), 0});
        bricks.push_back(&brick);
    }
    auto& wall = wallObject.AddComponent<fendrel::InteractableWall>();
    // The list is passed without a move because standUp below still walks `bricks` for every hit.
    wall.SetParts(bricks, nullptr, engine::AssetReference("vfx_brick"));
    auto& gate = gateObject.AddComponent<fendrel::StatGate>();
    fendrel::StatGate::Parts parts;
    parts.view = &view.GetTransform();
    parts.wall = &wall;
    gate.SetParts(parts);
    auto& controller = engine::GameObject::Create("Level").AddComponent<fendrel::InteractableController>();
    controller.SetInteractables({&gate});
    // Every hit needs a full wall. Without this reset four hits of 10 would use up the life of 40,
    // and later iterations would time a wall that has nothing left to lose. The bricks are
    // switched on first, then Initialize starts the level again with the same services.
    auto standUp = [&] {
        for (engine::GameObject* brick : bricks) {
            brick->SetActive(true);
        }
        controller.Initialize(&stats, &numbers, nullptr, &vfx, nullptr, nullptr, &haptics);
    };
    // Must equal the number of warm-up rounds in MeasureHits. The effect counter is never reset,
    // so the average below has to divide by warm and timed hits together: 1000 timed hits at four
    // bricks give 4256 / 1064 = 4.
    const long long warmUp = 64;
    // Damage 10 of life 40 on 15 bricks is 15 * 10 / 40 = 3.75, which comes to four whole bricks.
    // The hit point lies level with brick 0 at (-2, 0), one unit away from it along z.
    MeasureHits(state, engine, gate, {nullptr, 10, {-2, 0, -1}}, standUp,
                "a hit that broke bricks allocated");
    state.counters["bricks_per_hit"] = benchmark::Counter(static_cast<double>(vfx.spawned) /
                                                          static_cast<double>(state.iterations() + warmUp));
}
BENCHMARK(BM_BrickWallHit);

// Lends instances made up front, as a warm pool does.
class FixedPool final : public fendrel::IPool {
public:
    explicit FixedPool(engine::Transform& parent) {
        // 64 instances leave room above the 40 that are alive at once. They start inactive, the
        // same state ReturnPooled leaves them in.
        for (int i = 0; i < 64; ++i) {
            engine::GameObject& go =
                engine::GameObject::CreateWith<engine::ui::RectTransform>("Number", &parent, false);
            auto& text = go.AddComponent<fendrel::DamageText>();
            text.SetLabel(&go.AddComponent<engine::ui::Text>());
            _idle.push_back(&text);
        }
    }
    void Replenish() override {}
    size_t PooledObjectCount() const override { return 0; }

protected:
    // Lends the instance returned last and ignores the template, rotation and parent it is asked
    // for. Only the position is set; the instance is still inactive, so activating it is up to the
    // borrower. An empty pool gives null and does not grow.
    engine::Component* GetPooled(engine::Component&, const engine::Vector3& position,
                                 const engine::Quaternion&, engine::Transform*) override {
        if (_idle.empty()) {
            return nullptr;
        }
        fendrel::DamageText* text = _idle.back();
        _idle.pop_back();
        text->GetTransform().SetPosition(position);
        return text;
    }
    void ReturnPooled(engine::Component& c) override {
        c.GetGameObject().SetActive(false);
        // The cast holds only because each instance here is a DamageText. The vector reached its
        // full size in the constructor, so putting an instance back never makes it grow, provided
        // each one is returned once per loan.
        _idle.push_back(static_cast<fendrel::DamageText*>(&c));
    }
    void ReleasePooled(TemplateTest) override {}

private:
    // Instances free to lend. The pointers do not own anything: the objects hang under the parent
    // given to the constructor.
    std::vector<fendrel::DamageText*> _idle;
};

class MainCameraOnly final : public content_test::FollowingCameraStub {
public:
    // Has to be set before the spawner asks for the main camera; until then MainCamera returns
    // null.
    engine::Camera* camera = nullptr;
    engine::Camera* MainCamera() const override { return camera; }
};

void BM_FortyDamageNumbersAFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 9, -22});
    MainCameraOnly following;
    following.camera = &cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    auto& rect = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
    rect.SetSizeDelta({1080, 1920});
    FixedPool pool(canvas.GetTransform());
    // An inactive template that is never shown. The spawner needs one to ask the pool with, but
    // FixedPool ignores it, so it needs no label.
    engine::GameObject& prefabObject = engine::GameObject::Create("tmpl_damage_text", nullptr, false);
    auto& prefab = prefabObject.AddComponent<fendrel::DamageText>();
    auto& spawner = canvas.AddComponent<fendrel::UIDamageTextSpawner>();
    spawner.Construct(pool, following);
    spawner.SetParts(&prefab, &rect);
    // 40 alive: at 60 frames a second each lives 1 s, so one a frame would keep 60; space them.
    float x = 0;
    auto frame = [&](int i) {
        // Skips every third frame: 60 frames a second * 2/3 = 40 new numbers a second, and with a
        // life of 1 s that is 40 alive.
        if (i % 3 != 0) {
            spawner.Request(12, {x, 1, 10});
            // Spreads the points over 22 places: x climbs by 0.5 to 5.5, the first value above 5,
            // then starts again at -5. The numbers thus follow different points and not one shared
            // spot.
            x = x > 5 ? -5 : x + 0.5f;
        }
        engine.Frame(1.0f / 60.0f);
    };
    int i = 0;
    // 180 frames are three seconds, three times the life of a number, so numbers are already being
    // returned as fast as they are asked for when counting starts.
    for (; i < 180; ++i) {
        frame(i);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        // `i` runs on from the warm-up, so the pattern of two requests in three frames continues.
        frame(i++);
    }
    ReportAllocations(state, before, "allocs_per_frame", "a frame of damage numbers allocated");
}
BENCHMARK(BM_FortyDamageNumbersAFrame);

}  // namespace
