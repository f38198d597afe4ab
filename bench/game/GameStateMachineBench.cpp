// The game state machine ticks once per frame for the whole run: a tick must not allocate.
#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Factories/States/StateFactory.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Installers/SignalsInstaller.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/game/Infrastructure/GameHandler/GameFlowFakes.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace fendrel;
using namespace fendreltest;

namespace {

// Only the records the flow reads; no file behind it.
class InMemorySaveLoadService final : public ISaveLoadService {
public:
    // Hands out the one stored record by reference, so what the flow changes is still there at the
    // next call.
    fendrel::PersistentData& PersistentData() override { return _data; }
    // Reports no saved game even after Save, which keeps the start a fresh one.
    bool ExistsSavedData() const override { return false; }
    void Save() override {}
    void Delete() override {}

private:
    // Needs the namespace, because inside this class the plain name means the method above.
    fendrel::PersistentData _data;
};

// A "Game" scene whose machine has reached the state the level is flown in.
struct Flow {
    // Must stay the first member: members are initialized in declaration order, and the
    // initializers below already create game objects. It is also destroyed last.
    engine::Engine engine;
    // Declared ahead of the fakes that are constructed with it.
    Journal journal;
    engine::GameObject& projectObject = engine::GameObject::Create("project");
    CoroutineRunner& runner = projectObject.AddComponent<CoroutineRunner>();
    UIBlocker& blocker = projectObject.AddComponent<UIBlocker>();
    AlphaScreenFader& fader = engine::GameObject::Create("curtain").AddComponent<AlphaScreenFader>();
    SignalsInstaller& signals = engine::GameObject::Create("signals").AddComponent<SignalsInstaller>();
    InMemorySaveLoadService save;
    FakeAssetManager assets{journal};
    FakeChapterManager chapters{journal};
    FakeDailyRewardManager daily{journal};
    FakeAircraftInitializer aircraft{journal};
    FakeSceneLoader sceneLoader{journal};
    FakeUIManager ui{journal};
    FakeFollowingCamera camera{journal};
    FakeInputService input;
    // Declared after the instances bound into them, so both containers are destroyed before the
    // services held here as members. The scene container, whose parent is the project one, goes
    // first.
    engine::Container project{nullptr, "project"};
    engine::Container scene{&project, "Game"};
    GameStateMachine* machine = nullptr;

    Flow() {
        project.Bind<ICoroutineRunner>().FromInstance(runner);
        project.Bind<IScreenFader>().FromInstance(fader);
        project.Bind<IUIBlocker>().FromInstance(blocker);
        project.Bind<ISaveLoadService>().FromInstance(save);
        project.Bind<IAssetManager>().FromInstance(assets);
        project.Bind<IAircraftInitializer>().FromInstance(aircraft);
        project.Bind<IDailyRewardManager>().FromInstance(daily);
        project.Bind<IChapterManager>().FromInstance(chapters);
        project.Bind<ISceneLoader>().FromInstance(sceneLoader);
        // Signals go into the scene container, and before the machine is resolved from it.
        signals.InstallBindings(scene);
        scene.Bind<IUIManager>().FromInstance(ui);
        scene.Bind<IFollowingCamera>().FromInstance(camera);
        scene.Bind<IInputService>().FromInstance(input);
        scene.Bind<GameStateMachine>().To<GameStateMachine>().AsSingle();
        scene.Bind<IStateFactory>().To<StateFactory>().AsSingle();
        // Resolved only once both containers are filled, because building the machine may ask for
        // any of these bindings. The pointer is good for as long as the scene container lives.
        machine = &scene.Resolve<GameStateMachine>();
        machine->Run();          // to the main menu, which starts the level on a fresh save
        engine.Frame(1.f / 60);  // to the gameplay state
    }
};

// Calls Tick directly, leaving the engine's frame out of the figure. Building the flow and 100
// warm-up ticks happen before the count is taken.
void BM_GameStateMachineTick(benchmark::State& state) {
    Flow flow;
    for (int i = 0; i < 100; ++i) {
        flow.machine->Tick();  // warm
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        flow.machine->Tick();
    }
    // Read before the counter entry is created, as that may allocate.
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // A single allocation in the whole loop is enough to fail, however small the average looks.
    if (allocations != 0) {
        state.SkipWithError("a tick of the game state machine allocated");
    }
}
BENCHMARK(BM_GameStateMachineTick);

// The same tick as the frame loop runs it, on the routine runner.
void BM_GameStateMachineFrame(benchmark::State& state) {
    // A frame also runs the other components of the flow, such as the blocker and the fader, so
    // its allocations are reported without being tied to the machine's tick.
    Flow flow;
    for (int i = 0; i < 100; ++i) {
        flow.engine.Frame(1.f / 60);  // warm
    }
    const long long before = testsupport::AllocationCount();
    for (auto _ : state) {
        flow.engine.Frame(1.f / 60);
    }
    const long long allocations = testsupport::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameStateMachineFrame);

}  // namespace

// Expands to main, so only one source file of a binary may contain it.
BENCHMARK_MAIN();
