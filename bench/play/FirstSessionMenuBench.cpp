// The menu frames of a player's first session, in the real composition, headless, on a save just
// home from the first mission (GlobalLevel 2), where the three menu tutorials run one after the
// other over the home screen, the pop-ups and the collection screens. Goals: the idle home frame
// while the overlay tracks the claim button makes no heap allocation (a run that allocates fails),
// and each kind of frame costs under 0.3 ms.
//
// Each kind is reached by the first session's own taps (tests/play/first-session.txt), given to
// the UI's event system as the platform gives a finger's press and release; its frames are then
// measured while the view stays up. The frame measured is the whole headless engine frame.
#include "bench/play/MenuHost.h"
#include "content/prefabs/ScreenPrefabs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/PopUps/LootItemPopUp.h"
#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

constexpr float kFrame = benchsupport::kMenuFrame;
namespace tap = content::tap;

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

// A tap of the first session at a fraction of the screen, and the frames it is given before the
// next one (the script's spacing).
struct SessionTap {
    float x;
    float y;
    int frames;
};

constexpr float kTabY = 0.035f;
constexpr float kAircraftTabX = 0.32f, kHomeTabX = 0.50f, kSkillTabX = 0.68f;

// The home screen's tutorials, tap by tap, as the first session plays them.
constexpr SessionTap kSession[] = {
    {0.86f, 0.70f, 100},  // the claim button: the loot box comes up
    {0.50f, 0.52f, 20},   // five taps on the crate: the items come out
    {0.50f, 0.52f, 20},
    {0.50f, 0.52f, 20},
    {0.50f, 0.52f, 20},
    {0.50f, 0.52f, 200},
    {0.50f, 0.20f, 100},  // COLLECT
    {kAircraftTabX, kTabY, 100},
    {tap::kFirstTileX, tap::kFirstTileY, 100},  // Pipit: its overview
    {tap::kAircraftUpgradeX, tap::kOverviewButtonsY, 100},
    {tap::kEquipX, tap::kOverviewButtonsY, 100},
    {kHomeTabX, kTabY, 100},
    {kSkillTabX, kTabY, 100},
    {tap::kFirstTileX, tap::kFirstTileY, 100},  // Tailwind: its overview
};
constexpr int kToLootBox = 1;
constexpr int kToLootItems = 6;
constexpr int kToAircraftScreen = 8;
constexpr int kToAircraftOverview = 9;
constexpr int kToSkillScreen = 13;
constexpr int kToSkillOverview = 14;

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

    // Plays the session's first `count` taps, then lets the view reached settle.
    void Play(int count) {
        const auto& ui = Engine().Service<engine::ui::UiSystem>();
        const engine::Vector2 screen{static_cast<float>(ui.ScreenWidth()),
                                     static_cast<float>(ui.ScreenHeight())};
        for (const SessionTap& step : std::span(kSession).first(static_cast<size_t>(count))) {
            engine::ui::EventSystem::Current().Tap({step.x * screen.x, step.y * screen.y});
            Frames(step.frames);
        }
        Frames(60);
    }

private:
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Engine().Frame(kFrame);
        }
    }
};

// The frames of one kind; `reached` says whether the view measured is the one up (with the
// tutorial's overlay where the session has it there). The counter `overlay` says whether the
// overlay tracks a target over it.
template <typename Reached>
void KindFrames(benchmark::State& state, int taps, Reached reached, bool failOnAllocation) {
    FirstSession session;
    if (!session.Ready()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    session.Play(taps);
    if (!reached(session.Engine())) {
        state.SkipWithError("the session's taps did not reach the view");
        return;
    }
    if (failOnAllocation && !OverlayUp(session.Engine())) {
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
    } else if (failOnAllocation && allocations != 0) {
        state.SkipWithError("a steady frame with the overlay tracking its target allocated");
    }
}

template <typename T>
bool Up(engine::Engine& engine) {
    return Shown<T>(engine) != nullptr;
}

// A collection screen with no overview open over it.
template <typename Screen, typename Overview>
bool Alone(engine::Engine& engine) {
    return Up<Screen>(engine) && !Up<Overview>(engine);
}

// The view up with the tutorial's overlay tracking a target on it.
template <bool (*View)(engine::Engine&)>
bool UnderOverlay(engine::Engine& engine) {
    return View(engine) && OverlayUp(engine);
}

void TenSecondsOfFrames(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The daily reward's first step: the overlay's hole follows the bouncing claim button.
void BM_MenuHomeWithOverlayOnClaim(benchmark::State& state) {
    KindFrames(state, 0, benchsupport::HomeShown, true);
}
BENCHMARK(BM_MenuHomeWithOverlayOnClaim)->Apply(TenSecondsOfFrames);

// The claim tapped through the hole: the loot box waits for its taps.
void BM_MenuLootBoxPopUp(benchmark::State& state) {
    KindFrames(state, kToLootBox, Up<fendrel::LootBoxPopUp>, false);
}
BENCHMARK(BM_MenuLootBoxPopUp)->Apply(TenSecondsOfFrames);

// The crate opened: the items wait for COLLECT, the hand beside it.
void BM_MenuLootItemPopUp(benchmark::State& state) {
    KindFrames(state, kToLootItems, Up<fendrel::LootItemPopUp>, false);
}
BENCHMARK(BM_MenuLootItemPopUp)->Apply(TenSecondsOfFrames);

// The aircraft tab: the overlay on Pipit's tile.
void BM_MenuAircraftScreen(benchmark::State& state) {
    KindFrames(state, kToAircraftScreen,
               UnderOverlay<Alone<fendrel::AircraftScreen, fendrel::AircraftOverviewPopUp>>, false);
}
BENCHMARK(BM_MenuAircraftScreen)->Apply(TenSecondsOfFrames);

// Pipit's overview: the overlay on its upgrade.
void BM_MenuAircraftOverviewPopUp(benchmark::State& state) {
    KindFrames(state, kToAircraftOverview, UnderOverlay<Up<fendrel::AircraftOverviewPopUp>>, false);
}
BENCHMARK(BM_MenuAircraftOverviewPopUp)->Apply(TenSecondsOfFrames);

// The skills tab: the overlay on Tailwind's tile.
void BM_MenuSkillScreen(benchmark::State& state) {
    KindFrames(state, kToSkillScreen, UnderOverlay<Alone<fendrel::SkillScreen, fendrel::SkillOverviewPopUp>>,
               false);
}
BENCHMARK(BM_MenuSkillScreen)->Apply(TenSecondsOfFrames);

// Tailwind's overview: the overlay on its upgrade.
void BM_MenuSkillOverviewPopUp(benchmark::State& state) {
    KindFrames(state, kToSkillOverview, UnderOverlay<Up<fendrel::SkillOverviewPopUp>>, false);
}
BENCHMARK(BM_MenuSkillOverviewPopUp)->Apply(TenSecondsOfFrames);

}  // namespace
