/*
 * Times the making of the game's sprite art, first registered as a whole and then one atlas
 * builder at a time, so that a change in the total can be traced to an atlas.
 */
#include <benchmark/benchmark.h>

#include "art/game_art.hpp"

namespace {

void BM_RegisterGameArt(benchmark::State& state) {
  for (auto _ : state) {
    // Made anew in each iteration so that no art is registered beforehand; its construction and
    // destruction are timed too.
    engine::Resources resources;
    brickfall::RegisterGameArt(resources);
    benchmark::DoNotOptimize(resources.Atlas("ui"));
  }
  state.SetLabel("all four atlases");
}
BENCHMARK(BM_RegisterGameArt)->Unit(benchmark::kMillisecond);

template <engine::SpriteAtlas (*Build)()>
void BM_BuildAtlas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Build());
}
BENCHMARK_TEMPLATE(BM_BuildAtlas, brickfall::BuildBrickAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildAtlas, brickfall::BuildPowerUpAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildAtlas, brickfall::BuildFieldAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildAtlas, brickfall::BuildUiAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
