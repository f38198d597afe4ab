// Cost of instantiating a 50-node prefab with injection: one component per node, each with a
// Construct, built inactive, injected, then woken. Reported per instance.
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;

// Compares two ways of making a 50-object tree of the same shape: a C++ builder function and a
// JSON layout written to a temporary directory. Both end in one shared timing loop, which asks a
// container for an instance, destroys it and flushes the destroyed trees in batches off the clock.
// The container holds a bound instance of the interface that the component's Construct takes, so
// injection is part of the timed work.
struct IScore {
    virtual ~IScore() = default;
};
struct Score final : IScore {};

class Piece final : public Component {
public:
    void Construct(IScore& score) { _score = &score; }
    // The JSON layout sets this field by name to 2 on the root and 3 on the leaves; its groups
    // leave it out.
    int _value = 1;
    ENGINE_SETTINGS_FIELDS(Piece, _value)

private:
    IScore* _score = nullptr;
};

constexpr int kNodes = 50;

// A root, 7 groups under it, 42 leaves spread over the groups: 50 objects.
void BuildFifty(BuildContext& ctx, GameObject& root) {
    ctx.Add<Piece>(root);
    int made = 1;
    for (int g = 0; g < 7; ++g) {
        GameObject& group = ctx.Create("Group" + std::to_string(g), &root.GetTransform());
        ctx.Add<Piece>(group);
        ++made;
        for (int l = 0; l < 6; ++l) {
            GameObject& leaf = ctx.Create("Leaf" + std::to_string(l), &group.GetTransform());
            // Column by leaf, depth by group: leaf 5 of group 6 sits at (5, 0, 6). The JSON layout
            // writes the same positions.
            leaf.GetTransform().SetLocalPosition(Vector3{float(l), 0, float(g)});
            ctx.Add<Piece>(leaf);
            ++made;
        }
    }
    // Ties the tree to the reported node count: changing a loop bound without kNodes stops the
    // run.
    if (made != kNodes) {
        std::abort();
    }
}

void Run(benchmark::State& state, Engine& engine, Container& container, const Prefab& prefab) {
    int sinceFlush = 0;
    for (auto _ : state) {
        GameObject& go = container.InstantiatePrefab(prefab);
        benchmark::DoNotOptimize(&go);
        Destroy(go);
        // Pausing the timer has a cost of its own, so it is done once per 64 instances; at most 64
        // * 50 = 3,200 objects wait for a flush.
        if (++sinceFlush == 64) {
            state.PauseTiming();
            engine.FlushDestroys();
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    // Takes the remainder, untimed: after 100 iterations, 36 trees are still waiting.
    engine.FlushDestroys();
    state.counters["nodes"] = kNodes;
    state.SetItemsProcessed(state.iterations());
}

void BM_InstantiateFiftyNodeBuilderPrefab(benchmark::State& state) {
    Engine engine;
    Score score;
    Container container(nullptr, "Bench");
    container.Bind<IScore>().FromInstance(score);
    Prefab prefab("Fifty", &BuildFifty);
    Run(state, engine, container, prefab);
}
BENCHMARK(BM_InstantiateFiftyNodeBuilderPrefab)->Unit(benchmark::kMicrosecond);

// The same tree authored as a JSON layout (fields read and links resolved per instance).
void BM_InstantiateFiftyNodeJsonLayout(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/fendrel-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    std::string layout = R"({"components": [{"$type": "Piece", "_value": 2}], "children": [)";
    for (int g = 0; g < 7; ++g) {
        layout += (g ? "," : "") + std::string(R"({"name": "Group)") + std::to_string(g) +
                  R"(", "components": [{"$type": "Piece"}], "children": [)";
        for (int l = 0; l < 6; ++l) {
            layout += (l ? "," : "") + std::string(R"({"name": "Leaf)") + std::to_string(l) +
                      R"(", "position": [)" + std::to_string(l) + ", 0, " + std::to_string(g) +
                      R"(], "components": [{"$type": "Piece", "_value": 3}]})";
        }
        layout += "]}";
    }
    layout += "]}";
    // The temporary stream closes at the end of the statement, so the file is complete before Open
    // and Load run.
    std::ofstream(root + "/layout.json") << layout;
    std::ofstream(root + "/manifest.json") << R"({"levels": {"fifty": "layout.json"}})";

    // The name has to match the "$type" strings in the layout.
    ComponentRegistry::Register<Piece>("Piece");
    Engine engine;
    Assets& assets = engine.Service<Assets>();
    assets.Open(root);
    Prefab* prefab = assets.Load<Prefab>("fifty");
    Score score;
    Container container(nullptr, "Bench");
    container.Bind<IScore>().FromInstance(score);
    Run(state, engine, container, *prefab);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateFiftyNodeJsonLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
