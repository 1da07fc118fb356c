#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "level/level_object_data.hpp"
#include "playfield/ball.hpp"
#include "support/game_fixture.hpp"

namespace testing_support {

/// The play scene on an in-memory level, built and waiting for the player to aim, with helpers
/// that press and move the pointer at world points the way a player would.
class PlayFieldFixture : public GameFixture {
 protected:
  explicit PlayFieldFixture(brickfall::AdvertSource adverts = brickfall::AdvertSource::kFill);

  /// A breakable brick record at world point (x, y), at the usual brick scale.
  static brickfall::LevelObjectData BrickAt(float x, float y);
  /// Opens the play scene on a level "a002" made of `records` and runs until the ball can be
  /// aimed.
  void OpenLevel(const std::vector<brickfall::LevelObjectData>& records);

  /// The objects tagged "Ball", in hierarchy order.
  std::vector<engine::GameObject*> Balls() const;
  brickfall::Ball& FirstBall() const;
  engine::GameObject& Paddle() const;
  engine::Input& input() const;

  /// Screen pixels of a world point under the main camera.
  engine::Vec2 ToScreen(engine::Vec2 world) const;
  void PointerDown(engine::Vec2 world);
  void PointerMove(engine::Vec2 world);
  void PointerUp(engine::Vec2 world);
  /// Puts `ball` at `at` and launches it along `degrees` (0: right, 90: up); the paddle's
  /// pursuit starts as at a launch by the player.
  static void Throw(brickfall::Ball& ball, engine::Vec2 at, float degrees);
};

}  // namespace testing_support
