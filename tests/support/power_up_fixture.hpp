#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "powerups/power_up.hpp"
#include "support/play_field_fixture.hpp"

namespace testing_support {

/// The play scene with the paddle brought to the middle of the field, and helpers that make and
/// pick up capsules of a given kind.
class PowerUpFixture : public PlayFieldFixture {
 protected:
  /// A kind flag of the capsule, such as &PowerUp::Bomb; null for a capsule of no kind.
  using KindFlag = bool brickfall::PowerUp::*;

  /// Opens a level made of `records` (by default two bricks far up in the corners) and brings
  /// the paddle under the pointer to the middle.
  void OpenField(const std::vector<brickfall::LevelObjectData>& records = {});
  /// A falling capsule of one kind (random when `kind` is null and `random` is set) at `at`.
  brickfall::PowerUp& NewCapsule(KindFlag kind, engine::Vec2 at = {2, 1}, bool random = false);
  /// A capsule of one kind picked up at once, as the paddle would.
  brickfall::PowerUp& Pick(KindFlag kind);

  /// Active objects named `name`.
  int Count(const std::string& name) const;
  float PaddleY() const { return Paddle().position().y; }
  /// Game time since the engine started, seconds.
  double GameTime() const { return engine_->time().time; }
  /// Runs frames until `seconds` of game time have passed.
  void GameSeconds(double seconds);
};

}  // namespace testing_support
