/*
 * Times building the default level catalogue from nothing; the vector is also freed within each
 * timed pass.
 */
#include <benchmark/benchmark.h>

#include "state/level_data.hpp"

namespace {

void BM_CreateDefaultLevelsData(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<brickfall::LevelData> catalogue = brickfall::LevelData::CreateDefaultLevelsData();
    benchmark::DoNotOptimize(catalogue.data());
  }
}
BENCHMARK(BM_CreateDefaultLevelsData)->Unit(benchmark::kMicrosecond);

}  // namespace
