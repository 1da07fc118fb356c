// What a frame costs in the game's real scenes, with a calibration measured in the same run so
// the figures read as ratios on a busy machine, and each frame drawn both ways: keeping what
// did not change from the frame before (/kept:1, as the game draws) and drawing it whole
// (/kept:0, the direct way, as every frame was drawn before):
//   BM_CalibrationCopyFrame    copying one 540 × 960 frame of pixels (2 MB), the unit of the rest
//   BM_DrawPlayC012            drawing the play scene of level c012 (a normal level) again, as
//                              it stands (only its particles and trail move): a steady frame
//   BM_DrawPlayC005            the same for c005 (a dark level, lit by a point light)
//   BM_DrawPlayH015            the same for h015 (a level with a sliding row)
//   BM_FramePlayC012Drawn      a whole frame of c012, the built-in player playing, drawing included
//   BM_FramePlayC005Drawn      the same for c005, BM_FramePlayH015Drawn for h015
//   BM_FrameMainMenuIdle       a whole frame of the main menu sitting idle, drawing included
//   BM_FrameMainMenuIdleUndrawn  the same without drawing
// Counters: ns_per_pixel (of a 540 × 960 frame), allocations per iteration (0 for a steady
// frame's drawing), the pixels of the world drawn again and of the frame that changed.
// The level files are read from BRICKFALL_RESOURCES, or from the build's resources folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "allocation_count.hpp"
#include "autoplay/autoplayer.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::string ResourceRoot() {
  if (const char* env = std::getenv("BRICKFALL_RESOURCES"); env && *env) return env;
  return BRICKFALL_RESOURCES_DIR;
}

/// A headless engine with the game's systems and content, at 540 × 960, showing one scene.
struct GameScene {
  /// With `autoplay` the built-in player plays, as in `brickfall --autoplay`.
  explicit GameScene(const std::string& level, bool autoplay = false) {
    engine.log().SetEcho(false);
    engine.resources().SetRoot(ResourceRoot());
    engine.screen().width = kWidth;
    engine.screen().height = kHeight;
    if (autoplay) engine.AddSystem(std::make_unique<brickfall::Autoplayer>(1));
    brickfall::AddGameSystems(engine);
    brickfall::RegisterGameContent(engine);
    brickfall::SceneValues::RestoreStartValues();
    if (level.empty()) {
      engine.LoadSceneNow("MainMenu");
    } else {
      brickfall::SceneValues::selectedLevelID = level;
      engine.LoadSceneNow("LevelRoom");
    }
    renderer = engine.GetSystem<engine::Renderer>();
    // Three seconds: the level is built and its pop-in animations are over.
    for (int i = 0; i < 180; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine{engine::Device("/tmp/brickfall-bench"), 1};
  engine::Renderer* renderer = nullptr;
};

void BM_CalibrationCopyFrame(benchmark::State& state) {
  std::vector<std::uint8_t> from(std::size_t(kWidth) * kHeight * 4, 7);
  std::vector<std::uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(from.size()));
}
BENCHMARK(BM_CalibrationCopyFrame)->Unit(benchmark::kMicrosecond);

/// Allocations per iteration of a benchmark, from `before` on.
benchmark::Counter AllocationsSince(std::uint64_t before) {
  return benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

/// The counters every drawing benchmark reports, from the last frame.
void Report(benchmark::State& state, const engine::Renderer& renderer, std::uint64_t before) {
  state.counters["allocations"] = AllocationsSince(before);
  state.counters["sprites"] = renderer.stats().sprites;
  state.counters["redrawn_px"] = renderer.stats().redrawnPixels;
  state.counters["changed_px"] = renderer.stats().changedPixels;
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void DrawLevel(benchmark::State& state, const std::string& level) {
  GameScene scene(level);
  scene.renderer->SetIncremental(state.range(0) != 0);
  scene.renderer->Draw(scene.engine);
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    scene.renderer->Draw(scene.engine);
    benchmark::DoNotOptimize(scene.renderer->frame().rgba.data());
  }
  Report(state, *scene.renderer, before);
}

void BM_DrawPlayC012(benchmark::State& state) {
  DrawLevel(state, "c012");
}
void BM_DrawPlayC005(benchmark::State& state) {
  DrawLevel(state, "c005");
}
void BM_DrawPlayH015(benchmark::State& state) {
  DrawLevel(state, "h015");
}
BENCHMARK(BM_DrawPlayC012)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPlayC005)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPlayH015)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void FramePlay(benchmark::State& state, const std::string& level) {
  // The built-in player keeps the ball in play, breaking bricks, for the whole run.
  GameScene scene(level, true);
  scene.renderer->SetIncremental(state.range(0) != 0);
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
  Report(state, *scene.renderer, before);
  state.counters["gameOver"] = brickfall::SceneValues::gameOver;
}

void BM_FramePlayC012Drawn(benchmark::State& state) {
  FramePlay(state, "c012");
}
void BM_FramePlayC005Drawn(benchmark::State& state) {
  FramePlay(state, "c005");
}
void BM_FramePlayH015Drawn(benchmark::State& state) {
  FramePlay(state, "h015");
}
BENCHMARK(BM_FramePlayC012Drawn)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlayC005Drawn)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlayH015Drawn)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FrameMainMenuIdle(benchmark::State& state) {
  GameScene scene("");
  scene.renderer->SetIncremental(state.range(0) != 0);
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
  Report(state, *scene.renderer, before);
}
BENCHMARK(BM_FrameMainMenuIdle)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// An idle menu's frames without drawing.
void BM_FrameMainMenuIdleUndrawn(benchmark::State& state) {
  GameScene scene("");
  scene.renderer->SetDrawing(false);
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameMainMenuIdleUndrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
