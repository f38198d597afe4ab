// How long each of the game's clips takes to make. The music is made on a worker thread while the
// game boots; the short clips are made on the main thread the first time they play.
#include "content/audio/ClipRecipes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_MakeClip(benchmark::State& state) {
    const content::ClipRecipe& recipe = content::ClipRecipes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(recipe.key));
    for (auto _ : state) {
        benchmark::DoNotOptimize(recipe.make());
    }
}
BENCHMARK(BM_MakeClip)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

}  // namespace
