#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "autoplay/autoplayer.hpp"
#include "autoplay/field_view.hpp"
#include "autoplay/play_planner.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "level/level_file.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"

namespace {

/// A play scene with a picture of 190 bricks, played by the built-in player for `seconds`.
std::unique_ptr<engine::Engine> PlayingScene(double seconds, brickfall::Autoplayer*& player) {
  brickfall::SceneValues::RestoreStartValues();
  auto engine = std::make_unique<engine::Engine>(engine::Device("/tmp/brickfall-bench-data"), 1);
  engine->log().SetEcho(false);
  player = &engine->AddSystem(std::make_unique<brickfall::Autoplayer>(1));
  brickfall::AddGameSystems(*engine);
  engine->GetSystem<engine::Renderer>()->SetDrawing(false);
  brickfall::RegisterGameContent(*engine);
  std::vector<brickfall::LevelObjectData> records;
  for (int i = 0; i < 190; ++i) {
    brickfall::LevelObjectData record;
    record.objType = "NormalBrick";
    record.objPosX = -2.25f + 0.25f * float(i % 19);
    record.objPosY = 3.4f - 0.25f * float(i / 19);
    record.objScaleX = record.objScaleY = 0.24f;
    record.objScaleZ = 1;
    record.brickColor = "brickBlue";
    records.push_back(record);
  }
  engine->resources().AddBytes("levels/a001", brickfall::WriteLevelFile(records));
  brickfall::SceneValues::selectedLevelID = "a001";
  engine->LoadSceneNow("LevelRoom");
  brickfall::SceneValues::hearts = 99;  // lost balls do not end the play measured
  for (int frame = 0; frame < int(seconds * 60); ++frame) engine->Frame(1.0 / 60);
  return engine;
}

// What the player costs each frame of 100 s of play: looking at the field, foreseeing the
// ball's path, choosing and feeding the pointer, and its look ahead through the bricks, a few
// candidates a frame. "worst" is the dearest frame; "frames_over_50us" counts the dear ones.
void BM_AutoplayerFrame(benchmark::State& state) {
  brickfall::Autoplayer* player = nullptr;
  auto engine = PlayingScene(5, player);
  double worst = 0;
  int over50 = 0;
  for (auto _ : state) {
    engine->Frame(1.0 / 60);
    // The engine ran the player's turn already; this one runs it once more on the frame's
    // state (its events are applied with the next frame's).
    auto start = std::chrono::steady_clock::now();
    player->BeginFrame(*engine);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    over50 += seconds > 50e-6;
    state.SetIterationTime(seconds);
  }
  state.counters["worst_us"] = worst * 1e6;
  state.counters["frames_over_50us"] = over50;
  state.counters["broken"] = double(brickfall::SceneValues::brokenBricks);
  state.counters["releases"] = double(player->releases());
  brickfall::SceneValues::RestoreStartValues();
}
BENCHMARK(BM_AutoplayerFrame)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

// A scene in play and the player's view of it, for the look-ahead benchmarks.
struct CapturedField {
  CapturedField() : engine(PlayingScene(1, player)) {
    view.Capture(engine->scene());
    view.CaptureBricks(engine->scene(), 0.135f);
  }
  brickfall::Autoplayer* player = nullptr;
  std::unique_ptr<engine::Engine> engine;
  brickfall::FieldView view;
  brickfall::PlayPlanner planner{1};
};

// The look ahead itself: choosing where on the paddle to meet a falling ball among 190 bricks.
void BM_ChooseMeeting(benchmark::State& state) {
  CapturedField field;
  auto& [player, engine, view, planner] = field;
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner.ChooseOffset(view, 0.3f, 1, {2.4f, -3.2f}, 0.135f, false));
  }
  state.counters["bricks"] = double(view.bricks().size());
  brickfall::SceneValues::RestoreStartValues();
}
BENCHMARK(BM_ChooseMeeting)->Unit(benchmark::kMicrosecond);

void BM_ChooseLaunch(benchmark::State& state) {
  CapturedField field;
  auto& [player, engine, view, planner] = field;
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner.ChooseLaunchAngle(view, {-0.032f, -2.364f}, 0.135f));
  }
  brickfall::SceneValues::RestoreStartValues();
}
BENCHMARK(BM_ChooseLaunch)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Looking at the bricks: every brick's outline, as a choice starts.
void BM_CaptureBricks(benchmark::State& state) {
  brickfall::Autoplayer* player = nullptr;
  auto engine = PlayingScene(3, player);
  brickfall::FieldView view;
  view.Capture(engine->scene());
  for (auto _ : state) {
    view.CaptureBricks(engine->scene(), 0.135f);
    benchmark::DoNotOptimize(view.bricks().data());
  }
  state.counters["bricks"] = double(view.bricks().size());
  brickfall::SceneValues::RestoreStartValues();
}
BENCHMARK(BM_CaptureBricks)->Unit(benchmark::kMicrosecond);

}  // namespace
