#include "support/power_up_fixture.hpp"

#include "engine/core/engine.hpp"
#include "playfield/platform.hpp"

namespace testing_support {

void PowerUpFixture::OpenField(const std::vector<brickfall::LevelObjectData>& records) {
  OpenLevel(records.empty() ? std::vector{BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)} : records);
  // As in play, after the launch: the paddle follows the pointer and catches.
  Paddle().GetComponent<brickfall::Platform>()->SetActivePursuer(true);
  PointerMove({0, -1});
  Seconds(0.5);
}

brickfall::PowerUp& PowerUpFixture::NewCapsule(KindFlag kind, engine::Vec2 at, bool random) {
  engine::ObjectTemplate capsule = engine_->resources().Template("bricks/power-up");
  engine::GameObject& made =
      engine_->scene().InstantiateAt(capsule, {at.x, at.y, 1}, 0, [&](engine::GameObject& c) {
        auto* behaviour = c.GetComponent<brickfall::PowerUp>();
        behaviour->SetPowerUpAsRandom();
        behaviour->RandomPU = random;
        if (kind) behaviour->*kind = true;
      });
  return *made.GetComponent<brickfall::PowerUp>();
}

brickfall::PowerUp& PowerUpFixture::Pick(KindFlag kind) {
  brickfall::PowerUp& capsule = NewCapsule(kind);
  capsule.StartPowerUp();
  return capsule;
}

int PowerUpFixture::Count(const std::string& name) const {
  int count = 0;
  for (engine::GameObject* object : engine_->scene().ActiveObjects()) {
    if (object->name() == name && object->alive()) ++count;
  }
  return count;
}

void PowerUpFixture::GameSeconds(double seconds) {
  double until = GameTime() + seconds;
  // A paused game (time scale 0) would never get there; a million frames is far beyond any test.
  for (int frame = 0; GameTime() < until - 1e-9 && frame < 1000000; ++frame) Frames(1);
}

}  // namespace testing_support
