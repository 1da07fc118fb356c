/*
 * Turns the live scene into plain measurements of what is on screen. Capture finds the camera,
 * takes the field's edges from it, then walks the active objects, and Look sorts each one by tag
 * or name into balls, falling items or the paddle. CaptureBricks is a separate walk that turns
 * bricks into the boxes BallPath traces through. Capture also empties the brick list, so a caller
 * that wants both must run CaptureBricks after it.
 */
#include "autoplay/field_view.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

namespace {

// Tags and names compared as strings of known length.
const std::string kBallTag = "Ball";
const std::string kDropTag = "BrickDrop";
const std::string kCapsuleTag = "PowerUp";
const std::string kNormalBrickTag = "NormalBrick";
const std::string kUnbreakableBrickTag = "UnbreakableBrick";
const std::string kUnbreakableCircleTag = "UnbreakableCircle";
const std::string kCornerBrickTag = "CornerBrick";
const std::string kPaddleName = "platform";
const std::string kRouterName = "router";

bool IsBrick(const std::string& tag) {
  return tag == kNormalBrickTag || tag == kUnbreakableBrickTag || tag == kUnbreakableCircleTag ||
         tag == kCornerBrickTag;
}

engine::Vec2 VelocityOf(const engine::GameObject& object) {
  auto* body = object.GetComponent<engine::Rigidbody2D>();
  return body ? body->velocity() : engine::Vec2{};
}

// The object's own collider wins over one on a child; the result can be null, and callers check
// for that.
engine::Collider2D* ColliderOf(const engine::GameObject& object) {
  if (auto* own = object.GetComponent<engine::Collider2D>()) return own;
  return object.GetComponentInChildren<engine::Collider2D>();
}

/// The corner points of a collider's outline; a circle counts as its square.
void OutlinePoints(const engine::Collider2D& collider, std::vector<engine::Vec2>& out) {
  engine::ColliderOutline outline;
  collider.WorldOutline(outline);
  if (!outline.isCircle) {
    out = std::move(outline.points);
    return;
  }
  engine::Vec2 c = outline.center;
  float r = outline.radius;
  // The square has the circle's exact left, right and top extents, which are what Capture
  // measures.
  out = {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}};
}

/// Every active object in hierarchy order; `visit` returns false to skip an object's children.
template <class Visit>
void Walk(engine::Scene& scene, std::vector<engine::GameObject*>& stack, Visit visit) {
  // Children wait on an explicit stack instead of recursion. The last one pushed is visited first,
  // so siblings are pushed in reverse to come out in hierarchy order.
  stack.clear();
  const auto& roots = scene.roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    // Children are pushed only further down, so an inactive or dead object hides its whole
    // subtree.
    if (!object->activeSelf() || !object->alive()) continue;
    if (!visit(*object)) continue;
    const auto& children = object->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}

}  // namespace

bool FieldView::Capture(engine::Scene& scene) {
  // Cleared before the early returns, so a failed capture leaves no balls, items or bricks from
  // the previous one.
  balls_.clear();
  items_.clear();
  bricks_.clear();
  breakable_ = 0;
  paddle_ = nullptr;
  camera_ = engine::Camera::Main(scene);
  if (!camera_) return false;

  // The edges must be known before the walk, because Look tests balls against them.
  left_ = camera_->ViewportToWorldPoint({0, 0, 0}).x;
  right_ = camera_->ViewportToWorldPoint({1, 0, 0}).x;
  bottom_ = camera_->ViewportToWorldPoint({0, 0, 0}).y;
  top_ = camera_->ViewportToWorldPoint({0, 1, 0}).y - kHeaderDepth;

  Walk(scene, stack_, [this](engine::GameObject& object) { return Look(object); });
  if (!paddle_) return false;

  paddlePosition_ = paddle_->position().xy();
  paddleOutline_.clear();
  if (engine::Collider2D* collider = ColliderOf(*paddle_)) OutlinePoints(*collider, paddleOutline_);
  if (paddleOutline_.empty()) {
    paddleHalfWidth_ = 0.5f;
    paddleTop_ = paddlePosition_.y;
  } else {
    float low = paddleOutline_[0].x;
    float high = low;
    paddleTop_ = paddleOutline_[0].y;
    for (engine::Vec2 point : paddleOutline_) {
      low = std::min(low, point.x);
      high = std::max(high, point.x);
      paddleTop_ = std::max(paddleTop_, point.y);
    }
    // The position need not be midway between the edges, so the longer side counts: at x 1 with
    // edges at 0.4 and 1.8 the sides are 0.6 and 0.8, giving 0.8.
    paddleHalfWidth_ = std::max(paddlePosition_.x - low, high - paddlePosition_.x);
  }
  // The paddle's edge reaches each wall.
  paddleMinX_ = std::min(left_ + paddleHalfWidth_, 0.5f * (left_ + right_));
  // With walls at -3 and 3 and a half width of 0.75 the range is -2.25 to 2.25. A paddle wider
  // than the field gets the middle for both limits, so the minimum never exceeds the maximum.
  paddleMaxX_ = std::max(right_ - paddleHalfWidth_, 0.5f * (left_ + right_));
  return true;
}

// Returns whether Walk should go on into the object's children.
bool FieldView::Look(engine::GameObject& object) {
  const std::string& tag = object.tag();
  if (tag == kBallTag) {
    Ball ball;
    ball.position = object.position().xy();
    // A ball that has left the screen is out of sight (and out of play).
    if (ball.position.x < left_ || ball.position.x > right_ || ball.position.y < bottom_ ||
        ball.position.y > top_ + kHeaderDepth) {
      return false;
    }
    ball.velocity = VelocityOf(object);
    if (auto* circle = object.GetComponent<engine::CircleCollider2D>()) {
      engine::ColliderOutline outline;
      circle->WorldOutline(outline);
      ball.radius = outline.radius;
    }
    engine::GameObject* router = object.FindChild(kRouterName);
    if (router && router->activeInHierarchy()) ball.router = router;
    balls_.push_back(ball);
  } else if (tag == kDropTag || tag == kCapsuleTag) {
    items_.push_back({&object, object.position().xy(), VelocityOf(object), tag == kCapsuleTag});
  } else if (IsBrick(tag)) {
    // A brick's children are its looks and its hidden drop and capsule.
    return false;
  } else if (!paddle_ && object.name() == kPaddleName) {
    // The first match in hierarchy order is kept; Capture resets the pointer before each walk.
    paddle_ = &object;
  }
  return true;
}

void FieldView::CaptureBricks(engine::Scene& scene, float radius) {
  bricks_.clear();
  breakable_ = 0;
  engine::ColliderOutline outline;
  Walk(scene, stack_, [&](engine::GameObject& object) {
    const std::string& tag = object.tag();
    if (!IsBrick(tag)) return true;
    bool breakable = tag == kNormalBrickTag;
    engine::Collider2D* collider = ColliderOf(object);
    // A brick without a working collider is left out, along with its children.
    if (!collider || !collider->isActiveAndEnabled()) return false;
    collider->WorldOutline(outline);
    // The radius is stored beside the box, not added to it; BallPath grows the box itself.
    PathBox box{{}, {}, breakable, radius};
    if (outline.isCircle) {
      engine::Vec2 half{outline.radius, outline.radius};
      box.min = outline.center - half;
      box.max = outline.center + half;
      box.round = true;
    } else {
      if (outline.points.empty()) return false;
      // The box is axis-aligned, so a turned brick gets a larger one: a unit square at 45 degrees
      // becomes about 1.41 wide and high.
      box.min = box.max = outline.points[0];
      for (engine::Vec2 point : outline.points) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
      }
    }
    bricks_.push_back(box);
    if (breakable) ++breakable_;
    // A brick's children are its hidden drop and capsule.
    return false;
  });
}

}  // namespace brickfall
