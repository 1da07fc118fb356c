// The cost of building a level and of one frame of a scene with 150 bricks, with physics and
// components apart from drawing.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/render/renderer.hpp"
#include "level/level_file.hpp"
#include "playfield/ball.hpp"
#include "playfield/brick.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"

namespace {

// Fills a grid 18 wide in steps of 0.25, x from -2.125 to 2.125: eight full rows and six bricks in
// a ninth. Record 19 falls in row 1, column 1, at (-1.875, 3.2). Each tenth record is unbreakable,
// 15 of the 150.
std::vector<brickfall::LevelObjectData> Level150() {
  std::vector<brickfall::LevelObjectData> records;
  for (int i = 0; i < 150; ++i) {
    brickfall::LevelObjectData record;
    record.objType = i % 10 == 9 ? "UnbreakableBrick" : "NormalBrick";
    record.objPosX = -2.125f + 0.25f * float(i % 18);
    record.objPosY = 3.45f - 0.25f * float(i / 18);
    record.objScaleX = record.objScaleY = 0.24f;
    record.objScaleZ = 1;
    record.brickColor = "brickRed";
    records.push_back(record);
  }
  return records;
}

/// A headless engine showing a built 150-record level.
struct LevelScene {
  // The level's bytes and selectedLevelID must both be in place before LevelRoom is loaded, and
  // both must name a002. The 180 frames run three simulated seconds, so the timed loops do not
  // start on a freshly loaded scene.
  LevelScene() {
    engine.log().SetEcho(false);
    brickfall::AddGameSystems(engine);
    brickfall::RegisterGameContent(engine);
    engine.resources().AddBytes("levels/a002", brickfall::WriteLevelFile(Level150()));
    brickfall::SceneValues::RestoreStartValues();
    brickfall::SceneValues::selectedLevelID = "a002";
    engine.LoadSceneNow("LevelRoom");
    for (int i = 0; i < 180; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine{engine::Device("/tmp/brickfall-bench"), 3};
};

// Times parsing the bytes, making 150 objects and refreshing their Brick components. Each object
// comes from the normal brick template whatever its record's type; only the position is taken from
// the record.
void BM_ReadAndBuild150Records(benchmark::State& state) {
  LevelScene scene;
  std::vector<std::uint8_t> bytes = brickfall::WriteLevelFile(Level150());
  engine::ObjectTemplate brick = scene.engine.resources().Template("bricks/normal-brick");
  engine::GameObject* container = scene.engine.scene().Find("levels-container");
  for (auto _ : state) {
    brickfall::LevelFileContent content = brickfall::ReadLevelFile(bytes);
    std::vector<engine::GameObject*> made;
    for (const auto& record : content.objects) {
      made.push_back(
          &scene.engine.scene().Instantiate(brick, container, [&](engine::GameObject& b) {
            b.SetLocalPosition({record.objPosX, record.objPosY, 1});
          }));
      made.back()->GetComponent<brickfall::Brick>()->RefreshComponent();
    }
    // Removal is left out of the timing, but has to happen in each iteration: otherwise the scene
    // would grow by 150 objects a time and later iterations would run in a fuller scene.
    state.PauseTiming();
    for (engine::GameObject* object : made) scene.engine.scene().Destroy(*object);
    scene.engine.scene().FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadAndBuild150Records)->Unit(benchmark::kMillisecond);

// The baseline for the benchmarks with balls: the same scene and time step, with no ball launched
// by this code.
void BM_Frame150BricksWithoutDrawing(benchmark::State& state) {
  LevelScene scene;
  // Drawing apart: the renderer's turn is measured on its own below.
  scene.engine.GetSystem<engine::Renderer>()->SetDrawing(false);
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
}
BENCHMARK(BM_Frame150BricksWithoutDrawing)->Unit(benchmark::kMicrosecond);

/// Three balls in flight among the 150 bricks.
void LaunchThreeBalls(LevelScene& scene) {
  engine::Scene& field = scene.engine.scene();
  engine::ObjectTemplate ball = scene.engine.resources().Template("bricks/ball");
  field.InstantiateAt(ball, {-1, -2, 1}, 0);
  field.InstantiateAt(ball, {1, -2, 1}, 0);
  // One frame passes between making the two balls and launching them.
  scene.engine.Frame(1.0 / 60);
  float angle = 60;
  // Launches whatever carries the Ball tag, not just the two made above, so the third ball has to
  // be in the scene already. Directions fan out by 25 degrees, 60, 85 and 110 for three balls, and
  // the rotation is set before LaunchBall.
  for (engine::GameObject* object : field.FindAllWithTag("Ball")) {
    auto* behaviour = object->GetComponent<brickfall::Ball>();
    object->SetRotation(angle);
    behaviour->LaunchBall(false);
    angle += 25;
  }
}

// The field is not reset between iterations: each frame carries on from the last, so the mix of
// balls and bricks being timed changes with the length of the run.
void BM_FramePlayWithThreeBallsWithoutDrawing(benchmark::State& state) {
  LevelScene scene;
  scene.engine.GetSystem<engine::Renderer>()->SetDrawing(false);
  LaunchThreeBalls(scene);
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FramePlayWithThreeBallsWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The same set-up with drawing left on. Set against the benchmark above it shows the share of
// drawing, but this one reports milliseconds and that one microseconds.
void BM_FramePlayWithThreeBallsDrawn(benchmark::State& state) {
  LevelScene scene;
  LaunchThreeBalls(scene);
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FramePlayWithThreeBallsDrawn)->Unit(benchmark::kMillisecond);

// Calls Draw without Frame, so the game does not advance between iterations and the same state is
// drawn again.
void BM_Draw150Bricks(benchmark::State& state) {
  LevelScene scene;
  auto* renderer = scene.engine.GetSystem<engine::Renderer>();
  for (auto _ : state) renderer->Draw(scene.engine);
}
BENCHMARK(BM_Draw150Bricks)->Unit(benchmark::kMillisecond);

}  // namespace
