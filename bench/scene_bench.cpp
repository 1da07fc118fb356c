#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.hpp"

namespace {

// A component like the play field's: it moves its object every frame and keeps one timed
// routine going, either every frame or every tenth of a second of game time.
class Drifter : public engine::Component {
 public:
  explicit Drifter(bool everyFrame) : everyFrame_(everyFrame) {}

  void OnStart() override {
    StartRoutine([this] {
      ++steps_;
      return everyFrame_ ? engine::Wait::NextFrame() : engine::Wait::GameSeconds(0.1);
    });
  }
  void OnUpdate() override {
    engine::Vec3 position = gameObject().localPosition();
    position.x += engine().time().deltaTime * 0.5f;
    if (position.x > 3) position.x = -3;
    gameObject().SetLocalPosition(position);
  }

 private:
  bool everyFrame_;
  int steps_ = 0;
};

void BM_SceneFrame300Objects(benchmark::State& state) {
  engine::Engine engine;
  engine.log().SetEcho(false);
  for (int i = 0; i < 300; ++i) {
    engine::GameObject& object = engine.scene().CreateObject("brick-" + std::to_string(i));
    object.SetTag("NormalBrick");
    object.AddComponent<Drifter>(true);
    object.AddComponent<Drifter>(false);
  }
  // Past the starts, so every frame measured is a steady one.
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["components"] = double(engine.scene().components().size());
  state.counters["pending"] = double(engine.scheduler().PendingCount());
}
BENCHMARK(BM_SceneFrame300Objects);

}  // namespace
