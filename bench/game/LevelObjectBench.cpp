// A warm hit on a stat gate (tap, number, punch, label) and 40 live damage numbers following their
// points with one new each frame. Neither may allocate once warm.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) {
        state.SkipWithError(failure);
    }
}

void BM_StatGateWarmHit(benchmark::State& state) {
    engine::Engine engine;
    CountingHaptics haptics;
    CountingDamageText numbers;
    engine::GameObject& gateObject = engine::GameObject::Create("Gate");
    engine::GameObject& view = engine::GameObject::Create("View", &gateObject.GetTransform());
    auto& label = engine::GameObject::Create("Label", &view.GetTransform()).AddComponent<engine::TextMesh>();
    auto& gate = gateObject.AddComponent<fendrel::StatGate>();
    fendrel::StatGate::Parts parts;
    parts.view = &view.GetTransform();
    parts.label = &label;
    gate.SetParts(parts);
    gate.SetStat(fendrel::StatId::Damage, 0, 0.0f);  // the label text keeps its length
    auto& controller = engine::GameObject::Create("Level").AddComponent<fendrel::InteractableController>();
    controller.SetInteractables({&gate});
    controller.Initialize(nullptr, &numbers, nullptr, nullptr, nullptr, nullptr, &haptics);
    const fendrel::DamageEvent hit{nullptr, 7, {0, 1, 0}};
    for (int i = 0; i < 64; ++i) {
        gate.TakeDamage(hit);
        engine.Frame(1.0f / 60.0f);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        gate.TakeDamage(hit);
        // Killed tweens free their slots in the next update, as they do between a game's hits.
        state.PauseTiming();
        engine.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    ReportAllocations(state, before, "allocs_per_hit", "a warm stat-gate hit allocated");
}
BENCHMARK(BM_StatGateWarmHit);

// Lends instances made up front, as a warm pool does.
class FixedPool final : public fendrel::IPool {
public:
    explicit FixedPool(engine::Transform& parent) {
        for (int i = 0; i < 64; ++i) {
            engine::GameObject& go =
                engine::GameObject::CreateWith<engine::ui::RectTransform>("Number", &parent, false);
            auto& text = go.AddComponent<fendrel::DamageText>();
            text.SetLabel(&go.AddComponent<engine::ui::Text>());
            _idle.push_back(&text);
        }
    }
    void Replenish() override {}

protected:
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
        _idle.push_back(static_cast<fendrel::DamageText*>(&c));
    }
    void ReleasePooled(TemplateTest) override {}

private:
    std::vector<fendrel::DamageText*> _idle;
};

class MainCameraOnly final : public content_test::FollowingCameraStub {
public:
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
    engine::GameObject& prefabObject = engine::GameObject::Create("tmpl_damage_text", nullptr, false);
    auto& prefab = prefabObject.AddComponent<fendrel::DamageText>();
    auto& spawner = canvas.AddComponent<fendrel::UIDamageTextSpawner>();
    spawner.Construct(pool, following);
    spawner.SetParts(&prefab, &rect);
    // 40 alive: at 60 frames a second each lives 1 s, so one a frame would keep 60; space them.
    float x = 0;
    auto frame = [&](int i) {
        if (i % 3 != 0) {
            spawner.Request(12, {x, 1, 10});
            x = x > 5 ? -5 : x + 0.5f;
        }
        engine.Frame(1.0f / 60.0f);
    };
    int i = 0;
    for (; i < 180; ++i) {
        frame(i);
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        frame(i++);
    }
    ReportAllocations(state, before, "allocs_per_frame", "a frame of damage numbers allocated");
}
BENCHMARK(BM_FortyDamageNumbersAFrame);

}  // namespace
