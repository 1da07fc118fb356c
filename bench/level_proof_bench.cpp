#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "art/game_art.hpp"
#include "autoplay/sliced_level_proof.hpp"
#include "engine/core/engine.hpp"
#include "level/level_draft.hpp"
#include "level/level_file.hpp"
#include "level/level_tool.hpp"
#include "maker/level_maker.hpp"
#include "maker/own_levels.hpp"
#include "state/scene_values.hpp"

namespace {

/// A level as a player makes one: three full rows of bricks, a row of blocks with gaps, one
/// row sliding.
brickfall::OwnLevelPlay MadeLevel() {
  brickfall::LevelDraft draft;
  for (int row = 1; row <= 3; ++row) {
    for (int column = 0; column < 18; ++column) {
      draft.Paint(row, column, {brickfall::DraftBrush::Tool::kBrick, row * 3 + column % 3});
    }
  }
  for (int column = 1; column < 18; column += 3) {
    draft.Paint(6, column, {brickfall::DraftBrush::Tool::kUnbreakable, 0});
  }
  draft.SetMovingRow(2, true, 1.5f);
  return brickfall::OwnLevels::Play("bench", draft);
}

std::string Resources() {
  return BRICKFALL_RESOURCES_DIR;
}

// What the proof costs the maker's frame: each iteration proves a level a slice of the maker's
// budget (LevelMaker::kProofSliceSeconds) at a time, from the proof's start to the level's end.
// "frames_a_slice" is the simulated frames one slice holds; "sim_us_a_frame" what one simulated
// frame costs; "slice_ms_worst" the longest slice that simulates (a slice ends after the frame that
// passes its budget); "start_ms" the first slice, which makes the proof's engine and loads its
// scene.
void BM_LevelProofSlice(benchmark::State& state) {
  engine::Engine art;
  brickfall::RegisterGameArt(art.resources());
  double worst = 0;
  double first = 0;
  long slices = 0;
  long frames = 0;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    brickfall::SceneValues::RestoreStartValues();
    auto proof = std::make_unique<brickfall::SlicedLevelProof>(
        MadeLevel(), "/tmp/brickfall-bench-proof", Resources());
    // As the maker's: the art of the engine that shows the maker.
    proof->ShareArt(art.resources());
    state.ResumeTiming();
    while (proof->result().outcome == brickfall::LevelProofResult::Outcome::kRunning) {
      auto start = std::chrono::steady_clock::now();
      proof->Slice(brickfall::LevelMaker::kProofSliceSeconds);
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (proof->frames() == 0) {
        first = std::max(first, seconds);
      } else {
        worst = std::max(worst, seconds);
        total += seconds;
      }
      ++slices;
    }
    frames += proof->frames();
    state.PauseTiming();
    proof.reset();
    state.ResumeTiming();
  }
  state.counters["slices"] = double(slices) / double(state.iterations());
  state.counters["frames_a_slice"] = double(frames) / double(slices);
  state.counters["sim_us_a_frame"] = 1e6 * total / double(frames);
  state.counters["slice_ms_worst"] = 1e3 * worst;
  state.counters["start_ms"] = 1e3 * first;
}
BENCHMARK(BM_LevelProofSlice)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
