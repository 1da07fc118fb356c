#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace physics_test {

using engine::GameObject;
using engine::Vec2;

/// Writes down every contact its object hears, as "hit other", "enter other", "leave other".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::function<void(GameObject&)> onCollision;
  std::function<void(GameObject&)> onEntered;

  void OnCollision(GameObject& other) override {
    events.push_back("hit " + other.name());
    if (onCollision) onCollision(other);
  }
  void OnTriggerEntered(GameObject& other) override {
    events.push_back("enter " + other.name());
    if (onEntered) onEntered(other);
  }
  void OnTriggerLeft(GameObject& other) override { events.push_back("leave " + other.name()); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
};

/// A headless engine with physics and a few ways to make play-field-like objects.
class PhysicsTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());

  /// A dynamic ball without gravity that bounces fully and slides freely.
  GameObject& Ball(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.14f) {
    GameObject& ball = engine.scene().CreateObject(name);
    ball.SetPosition({position.x, position.y, 1});
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.gravityScale = 0;
    rb.SetVelocity(velocity);
    auto& collider = ball.AddComponent<engine::CircleCollider2D>();
    collider.radius = radius;
    collider.bounciness = 1;
    collider.friction = 0;
    ball.AddComponent<ContactLog>();
    return ball;
  }

  /// A static box collider (no body of its own).
  GameObject& Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
    GameObject& box = engine.scene().CreateObject(name);
    box.SetPosition({position.x, position.y, 1});
    auto& collider = box.AddComponent<engine::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = trigger;
    collider.friction = 0;
    box.AddComponent<ContactLog>();
    return box;
  }

  static ContactLog& Log(GameObject& object) { return *object.GetComponent<ContactLog>(); }
  static engine::Rigidbody2D& Body(GameObject& object) {
    return *object.GetComponent<engine::Rigidbody2D>();
  }

  /// Runs frames of 1/60 s for `seconds` of real time.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.Frame(1.0 / 60);
  }
};

}  // namespace physics_test
