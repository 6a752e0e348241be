// Making the game's clips: all 23 as the window game makes them at its start (on the
// preparation's background threads, the wall time until every one is ready), and each clip on
// its own. Run by hand: ./build/bench/bench_sounds --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "content/media/Sounds.h"

namespace {

void AllClipsReady(benchmark::State& state) {
    for (auto _ : state) {
        content::registerSounds();  // fresh clips, not yet made
        content::SoundPreparation preparation;
        preparation.wait();
    }
}
BENCHMARK(AllClipsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

void OneClip(benchmark::State& state) {
    const auto recipes = content::soundRecipes();
    const auto& r = recipes[static_cast<size_t>(state.range(0))];
    state.SetLabel(r.name);
    for (auto _ : state) benchmark::DoNotOptimize(r.make());
}
BENCHMARK(OneClip)->DenseRange(0, 22)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
