/*
 * Times one fixed physics step on a field built straight from engine objects, without the game's
 * scenes or level files. The set-up makes 158 objects and runs one step untimed; the timed loop
 * then moves the paddle and steps again, so each iteration continues from the state the last one
 * left.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace {

using engine::GameObject;

// Adds a collider but no Rigidbody2D, unlike the paddle and the balls.
GameObject& StaticBox(engine::Engine& engine, float x, float y, float w, float h) {
  GameObject& box = engine.scene().CreateObject("box");
  box.SetPosition({x, y, 1});
  box.AddComponent<engine::BoxCollider2D>().size = {w, h};
  return box;
}

// A play field: 150 bricks in 10 rows, four walls, a kinematic paddle that code moves every
// step, and three balls bouncing at speed 4.
void BM_PhysicsFixedStep(benchmark::State& state) {
  engine::Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 15; ++column) {
      StaticBox(engine, -2.1f + 0.3f * float(column), 0.5f + 0.3f * float(row), 0.25f, 0.25f);
    }
  }
  // The four walls close the field on all sides, so that the balls stay among the bricks however
  // many iterations run.
  StaticBox(engine, -2.9f, 0, 1, 12);
  StaticBox(engine, 2.9f, 0, 1, 12);
  StaticBox(engine, 0, 4.9f, 6, 1);
  StaticBox(engine, 0, -4.9f, 6, 1);

  GameObject& paddle = engine.scene().CreateObject("platform");
  paddle.SetPosition({0, -3.5f, 1});
  paddle.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
  paddle.AddComponent<engine::PolygonCollider2D>().points = {
      {-0.6f, -0.05f}, {0.6f, -0.05f}, {0.65f, 0}, {0.6f, 0.05f}, {-0.6f, 0.05f}, {-0.65f, 0}};

  for (int i = 0; i < 3; ++i) {
    GameObject& ball = engine.scene().CreateObject("ball");
    ball.SetPosition({-1.0f + float(i), -2.5f, 1});
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.gravityScale = 0;
    // Sideways speed drops by 1.2 per ball: (2.4, 3.2) is speed 4, then (1.2, 3.2) about 3.4 and
    // (0, 3.2) straight up. Without gravity or friction, and with full bounciness, they need no
    // further push.
    rb.SetVelocity({2.4f - 1.2f * float(i), 3.2f});
    auto& collider = ball.AddComponent<engine::CircleCollider2D>();
    collider.radius = 0.07f;
    collider.bounciness = 1;
    collider.friction = 0;
  }

  // Making the shapes is a one-time cost, kept out of the timed loop by this first step.
  physics.FixedStep(engine, 0.02f);  // shapes made
  int step = 0;
  for (auto _ : state) {
    // Sweeps x between -1.5 and 1.5, a full swing taking about 126 steps (2 pi / 0.05), or 2.5
    // simulated seconds.
    paddle.SetPosition({1.5f * std::sin(0.05f * float(++step)), -3.5f, 1});
    physics.FixedStep(engine, 0.02f);
  }
  state.counters["bodies"] = double(physics.bodyCount());
}
BENCHMARK(BM_PhysicsFixedStep);

}  // namespace
