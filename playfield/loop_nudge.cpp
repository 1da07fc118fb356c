/*
 * Turns a looping ball in two steps. A contact only feeds the watch and sets a flag; the next
 * update draws an angle, picks the side of the brick nearest the heading and sets the new
 * velocity. The speed stays the same, since the velocity is only rotated.
 */
#include "playfield/loop_nudge.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "playfield/ball.hpp"
#include "playfield/brick.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

constexpr float kPi = 3.14159265f;

/// `radians` brought into (−π, π].
float Wrapped(float radians) {
  while (radians > kPi) radians -= 2 * kPi;
  while (radians <= -kPi) radians += 2 * kPi;
  return radians;
}

}  // namespace

engine::Vec2 LoopNudge::Turned(engine::Vec2 velocity, float degrees) {
  float radians = degrees / engine::kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  engine::Vec2 turned{velocity.x * c - velocity.y * s, velocity.x * s + velocity.y * c};
  // At a velocity of (5, 0.3), a turn of -9° would make y about -0.49, so the old velocity is
  // returned.
  bool sameWay = (turned.x > 0) == (velocity.x > 0) && (turned.y > 0) == (velocity.y > 0);
  return sameWay ? turned : velocity;
}

bool LoopNudge::InPlay() const {
  return gameObject().CompareTag("Ball") && gameObject().GetComponent<Ball>() != nullptr;
}

int LoopNudge::TowardBricks(engine::Vec2 velocity) const {
  const engine::Vec2 at = gameObject().position().xy();
  const float heading = std::atan2(velocity.y, velocity.x);
  float nearest = kPi / 2;
  int side = 0;
  for (engine::GameObject* object : scene().FindAllWithTag("NormalBrick")) {
    const Brick* brick = object->GetComponent<Brick>();
    if (!brick || brick->broken) continue;
    const engine::Vec2 to = object->position().xy() - at;
    // Without the wrap, a brick at -170° seen from a heading of 170° would count as 340° off
    // instead of 20°.
    const float off = Wrapped(std::atan2(to.y, to.x) - heading);
    if (std::fabs(off) < nearest) {
      nearest = std::fabs(off);
      side = off > 0 ? 1 : -1;
    }
  }
  return side;
}

void LoopNudge::OnCollision(engine::GameObject& other) {
  (void)other;
  auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!body || !InPlay()) return;
  if (watch_.Contact(gameObject().position().xy(), body->velocity(), engine().time().time,
                     SceneValues::brokenBricks)) {
    due_ = true;
  }
}

void LoopNudge::OnUpdate() {
  if (!due_) return;
  // Cleared before the checks, so a nudge due for a ball no longer in play is dropped, not kept.
  due_ = false;
  auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!body || !InPlay() || body->velocity().Length() <= 0) return;
  engine::Random& random = engine().random();
  const engine::Vec2 velocity = body->velocity();
  float degrees = random.Float(kMinTurn, kMaxTurn);
  int side = TowardBricks(velocity);
  if (side == 0) side = random.Int(0, 2) == 0 ? -1 : 1;
  body->SetVelocity(Turned(velocity, float(side) * degrees));
  // Told even when Turned gave the velocity back unchanged, so the next attempt also waits out the
  // gap.
  watch_.Nudged(engine().time().time);
  ++nudges_;
}

}  // namespace brickfall
