// The menu frames of a player's first session, in the real composition, headless, on a save just
// home from the first mission (GlobalLevel 2), where the daily reward's tutorial puts its overlay
// over the home screen. Goals: the idle home frame while the overlay tracks the claim button makes
// no heap allocation (a run that allocates fails), and each kind of frame costs under 0.3 ms.
//
// A kind past the home screen is reached by pressing the overlay's hole, which fires what the
// player's tap in it fires; its frames are then measured while the view stays up. The frame
// measured is the whole headless engine frame.
#include "bench/play/MenuHost.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = benchsupport::kMenuFrame;

template <typename T>
T* Shown(engine::Engine& engine) {
    for (engine::GameObject* root : engine.ActiveScene()->GetRootGameObjects()) {
        std::vector<T*> found;
        root->GetComponentsInChildren(found, true);
        for (T* view : found) {
            if (view->GetGameObject().ActiveInHierarchy()) {
                return view;
            }
        }
    }
    return nullptr;
}

bool OverlayUp(engine::Engine& engine) {
    const fendrel::CutoutTutorialView* overlay = Shown<fendrel::CutoutTutorialView>(engine);
    return overlay != nullptr && overlay->Target() != nullptr;
}

// A started game home from the first mission, its menu tutorials not yet seen.
class FirstSession : public benchsupport::MenuHost {
public:
    FirstSession()
        : MenuHost([](fendrel::PersistentData& data) {
              data.TutorialProgressData.PassedTutorialIds = {
                  fendrel::TutorialsManager::GameplayIntroTutorialId};
              data.ProgressData.GlobalLevel = 2;
              data.ProgressData.Mission = 2;
          }) {}

    // Presses the overlay's hole `presses` times, a second apart, then lets the view reached settle.
    void PressHole(int presses) {
        for (int i = 0; i < presses; ++i) {
            fendrel::CutoutTutorialView* overlay = Shown<fendrel::CutoutTutorialView>(Engine());
            if (overlay == nullptr || overlay->TapButton() == nullptr) {
                return;
            }
            overlay->TapButton()->OnClick().Invoke();
            for (int frame = 0; frame < 60; ++frame) {
                Engine().Frame(kFrame);
            }
        }
        for (int frame = 0; frame < 60; ++frame) {
            Engine().Frame(kFrame);
        }
    }
};

// The frames of one kind; `reached` says whether the view measured is the one up. The counter
// `overlay` says whether the tutorial's overlay tracks a target over it.
template <typename Reached>
void KindFrames(benchmark::State& state, int presses, Reached reached, bool countAllocations) {
    FirstSession session;
    if (!session.Ready()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    session.PressHole(presses);
    if (!reached(session.Engine())) {
        state.SkipWithError("the presses did not reach the view");
        return;
    }
    if (countAllocations && !OverlayUp(session.Engine())) {
        state.SkipWithError("the home screen is up without the overlay over the claim button");
        return;
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        session.Engine().Frame(kFrame);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["overlay"] = OverlayUp(session.Engine()) ? 1.0 : 0.0;
    if (!reached(session.Engine())) {
        state.SkipWithError("the view went while measured");
    } else if (countAllocations && allocations != 0) {
        state.SkipWithError("a steady frame with the overlay tracking its target allocated");
    }
}

void TenSecondsOfFrames(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The daily reward's first step: the overlay's hole follows the bouncing claim button.
void BM_MenuHomeWithOverlayOnClaim(benchmark::State& state) {
    KindFrames(state, 0, benchsupport::HomeShown, true);
}
BENCHMARK(BM_MenuHomeWithOverlayOnClaim)->Apply(TenSecondsOfFrames);

// The claim pressed through the hole: the loot box waits for its taps.
void BM_MenuLootBoxPopUp(benchmark::State& state) {
    KindFrames(
        state, 1, [](engine::Engine& e) { return Shown<fendrel::LootBoxPopUp>(e) != nullptr; }, false);
}
BENCHMARK(BM_MenuLootBoxPopUp)->Apply(TenSecondsOfFrames);

}  // namespace
