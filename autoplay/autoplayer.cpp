#include "autoplay/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/house_advert.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
/// Seconds of game time before the ball meets the paddle after which the plan no longer
/// changes.
constexpr float kCommitTime = 0.25f;
/// A paddle sweeping through the meeting waits this far short of it, world units, until this
/// many seconds of game time before the ball arrives.
constexpr float kFlickReach = 0.3f;
constexpr float kFlickTime = 0.03f;
/// How far from the aiming control the pointer is dragged, world units.
constexpr float kDragLength = 1.5f;
/// Share of a drop's fall speed gained from gravity until its own rate shows (drops fall at
/// 0.3 to 0.8 of gravity).
constexpr float kDropGravityGuess = 0.55f;
/// Seconds of game time a falling item must be watched before its rate of fall is trusted.
constexpr double kWatchToMeasure = 0.1;

engine::Vec2 ToScreen(const engine::Camera& camera, engine::Vec2 world) {
  engine::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, 0});
  return {screen.x, screen.y};
}

/// The middle of an object's collider, or its position when it has none.
engine::Vec2 PressPoint(const engine::GameObject& object, engine::Vec2& halfSize) {
  auto* collider = object.GetComponentInChildren<engine::Collider2D>();
  halfSize = {};
  if (!collider) return object.position().xy();
  engine::ColliderOutline outline;
  collider->WorldOutline(outline);
  if (outline.isCircle) {
    halfSize = {outline.radius * 0.7f, outline.radius * 0.7f};
    return outline.center;
  }
  if (outline.points.empty()) return object.position().xy();
  engine::Vec2 low = outline.points[0];
  engine::Vec2 high = low;
  for (engine::Vec2 point : outline.points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  halfSize = (high - low) * 0.5f;
  return (low + high) * 0.5f;
}

}  // namespace

void Autoplayer::BeginFrame(engine::Engine& engine) {
  touch_ = engine.device().IsTouchPlatform();
  auto* input = engine.GetSystem<engine::Input>();
  if (!input || engine.activeSceneName() != "LevelRoom") return;
  if (engine.time().timeScale == 0) return;  // paused: a person waits too
  if (SceneValues::isLevelComplete) {
    if (held_) Release(*input);
    return;
  }
  if (HandleWindow(engine, *input)) return;
  if (!view_.Capture(engine.scene())) return;

  const FieldView::Ball* waiting = nullptr;
  bool inPlay = false;
  for (const FieldView::Ball& ball : view_.balls()) {
    if (ball.router) {
      if (!waiting) waiting = &ball;
    } else if (ball.velocity.Length() > 0.1f) {
      inPlay = true;
    }
  }
  if (waiting && !inPlay) {
    Aim(engine, *input, *waiting);
    return;
  }
  if (step_ != Step::kSteer && held_) Release(*input);
  step_ = Step::kSteer;
  if (inPlay) Steer(engine, *input);
}

bool Autoplayer::HandleWindow(engine::Engine& engine, engine::Input& input) {
  engine::Scene& scene = engine.scene();
  engine::GameObject* advert = scene.Find("house-advert");
  auto* shown = advert ? advert->GetComponent<HouseAdvert>() : nullptr;
  engine::GameObject* button = nullptr;
  if (shown) {
    button = shown->earned() ? scene.Find(kAdvertCloseButton) : nullptr;
  } else if (scene.FindWithTag("Popup")) {
    button = scene.Find(kContinueButton);
  } else if (SceneValues::gameOver == 0 || scene.FindWithTag("Ball")) {
    tapAt_ = 0;
    return false;
  }
  // A window is up, or the game is over and its window is on its way: no play meanwhile.
  if (held_) {
    Release(input);
    return true;
  }
  const double now = engine.time().realtime;
  if (!button) return true;
  if (tapAt_ == 0) tapAt_ = now + kTapDelay;
  if (now < tapAt_) return true;
  Tap(input, *button);
  tapAt_ = now + kTapAgainAfter;
  return true;
}

void Autoplayer::Tap(engine::Input& input, const engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return;
  auto corners = rect->GetWorldCorners();
  engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
  MovePointer(input, middle);
  Press(input, middle);
  step_ = Step::kSteer;
}

void Autoplayer::Aim(engine::Engine& engine, engine::Input& input, const FieldView::Ball& ball) {
  const double now = engine.time().realtime;
  const engine::Camera& camera = *view_.camera();
  switch (step_) {
    case Step::kSteer:
      if (held_) Release(input);
      step_ = Step::kPress;
      stepAt_ = now + kAimDelay;
      attempts_ = 0;
      planned_ = false;
      choosing_ = false;
      return;
    case Step::kPress: {
      if (now < stepAt_) return;
      engine::Vec2 halfSize;
      engine::Vec2 centre = PressPoint(*ball.router, halfSize);
      if (attempts_ > 0) {
        // The last press did not take: press somewhere else on the control.
        centre.x += (planner_.Uniform() - 0.5f) * halfSize.x;
        centre.y += (planner_.Uniform() - 0.5f) * halfSize.y;
      }
      Press(input, ToScreen(camera, centre));
      step_ = Step::kDrag;
      return;
    }
    case Step::kDrag: {
      // The pointer rests on the control while the player weighs the directions.
      if (!choosing_) {
        view_.CaptureBricks(engine.scene(), ball.radius);
        planner_.SetBreakingFirst(Stuck(engine) && SceneValues::hearts >= kSpareHearts);
        planner_.StartLaunch(view_, ball.position, ball.radius);
        choosing_ = true;
        return;
      }
      if (!planner_.Work(kChoicesPerFrame)) return;
      choosing_ = false;
      float angle = planner_.choice();
      engine::Vec2 origin = ball.router->position().xy();
      engine::Vec2 direction{std::cos(angle / engine::kDegreesPerRadian),
                             std::sin(angle / engine::kDegreesPerRadian)};
      // Drag above the arrow, on screen, clear of the head-up display.
      engine::Vec2 point = origin + direction * kDragLength;
      for (float length = kDragLength; length > 0.2f; length *= 0.8f) {
        point = origin + direction * length;
        bool onField = point.x > view_.left() + 0.05f && point.x < view_.right() - 0.05f &&
                       point.y < view_.top() - 0.05f;
        if (onField && !input.IsOverUI(ToScreen(camera, point))) break;
      }
      aimPoint_ = ToScreen(camera, point);
      MovePointer(input, aimPoint_);
      step_ = Step::kRelease;
      return;
    }
    case Step::kRelease:
      Release(input);
      ++releases_;
      step_ = Step::kWatch;
      stepAt_ = now + kRetryAfter;
      return;
    case Step::kWatch:
      if (now < stepAt_) return;
      step_ = Step::kPress;
      ++attempts_;
      return;
  }
}

bool Autoplayer::Stuck(engine::Engine& engine) {
  const double now = engine.time().time;
  if (SceneValues::brokenBricks != lastBroken_) {
    lastBroken_ = SceneValues::brokenBricks;
    lastBreak_ = now;
  }
  return now - lastBreak_ > kStuckAfter;
}

void Autoplayer::Steer(engine::Engine& engine, engine::Input& input) {
  const double now = engine.time().time;
  const bool stuck = Stuck(engine);
  const bool spare = SceneValues::hearts >= kSpareHearts;
  // Stuck for long with hearts to spare: let the ball go, for a fresh aim at what is left.
  const bool letGo = spare && now - lastBreak_ > kLetGoAfter && now - lastLetGo_ > kLetGoAfter;

  // The ball that reaches the paddle's line first.
  const FieldView::Ball* next = nullptr;
  PathCrossing crossing;
  for (const FieldView::Ball& ball : view_.balls()) {
    if (ball.router || ball.velocity.Length() <= 0.1f) continue;
    PathCrossing at =
        BallPath::Crossing(ball.position, ball.velocity, view_.paddleTop() + ball.radius,
                           view_.BoundsFor(ball.radius));
    if (at.valid && (!next || at.time < crossing.time)) {
      next = &ball;
      crossing = at;
    }
  }

  float ballX = view_.paddlePosition().x;
  float ballTime = kNever;
  if (next) {
    if (next->velocity.y < 0 && crossing.time < kPlanAhead) {
      bool moved =
          std::fabs(crossing.x - planX_) > 0.2f || std::fabs(now + crossing.time - planAt_) > 0.2;
      // Close to the paddle the plan holds: the paddle is in place.
      if ((!planned_ && !choosing_) || (moved && crossing.time > kCommitTime)) {
        view_.CaptureBricks(engine.scene(), next->radius);
        planner_.SetBreakingFirst(stuck && spare);
        planner_.StartMeeting(view_, crossing.x, crossing.time, crossing.velocity, next->radius,
                              stuck);
        choosing_ = true;
        planX_ = crossing.x;
        planAt_ = now + crossing.time;
      } else if (choosing_ && planner_.Work(kChoicesPerFrame)) {
        choosing_ = false;
        planned_ = true;
        offset_ = planner_.choice();
        // Stuck: sweep the paddle through the meeting, so its motion turns the ball.
        flick_ = stuck ? (planner_.Uniform() < 0.5f ? -1.0f : 1.0f) : 0.0f;
      }
    } else {
      planned_ = false;
      choosing_ = false;
    }
    float meet = crossing.x - (planned_ ? offset_ : 0.0f);
    if (planned_ && flick_ != 0) {
      meet += flick_ * (crossing.time > kFlickTime ? -kFlickReach : kFlickReach);
    }
    ballX = std::clamp(meet, view_.paddleMinX(), view_.paddleMaxX());
    ballTime = crossing.time;
    if (letGo && view_.balls().size() == 1 && next->velocity.y < 0 && crossing.time < kCommitTime) {
      // Out of the ball's way, on the far side.
      ballX = crossing.x > 0 ? view_.paddleMinX() : view_.paddleMaxX();
      ballTime = kNever;
      letGoing_ = true;
    } else if (letGoing_) {
      letGoing_ = false;
      lastLetGo_ = now;
    }
  }

  float target = ballX;
  float fetchX = 0;
  if (FetchTarget(engine, ballX, ballTime, fetchX)) target = fetchX;
  MovePointer(input, SteeringPoint(input, target));
}

float Autoplayer::ArrivalTime(engine::Engine& engine, const FieldView::Item& item) {
  const double now = engine.time().time;
  auto seen = std::find_if(sightings_.begin(), sightings_.end(), [&](const Sighting& sighting) {
    return sighting.object.Is(item.object);
  });
  if (seen == sightings_.end()) {
    sightings_.push_back({item.object->ref(), now, item.velocity.y});
    seen = sightings_.end() - 1;
  }
  float acceleration = 0;
  if (now - seen->time > kWatchToMeasure) {
    acceleration = float((item.velocity.y - seen->velocityY) / (now - seen->time));
  } else if (!item.capsule) {
    auto* physics = engine.GetSystem<engine::PhysicsSystem>();
    acceleration = physics ? physics->gravity().y * kDropGravityGuess : 0;
  }
  // Falling distance d = -v t - a t² / 2.
  float distance = item.position.y - view_.paddleTop();
  float a = -0.5f * std::min(acceleration, 0.0f);
  float b = -item.velocity.y;
  if (distance < 0) return -1;
  if (a > 1e-4f) return (-b + std::sqrt(b * b + 4 * a * distance)) / (2 * a);
  return b > 1e-4f ? distance / b : -1;
}

bool Autoplayer::FetchTarget(engine::Engine& engine, float ballX, float ballTime, float& targetX) {
  std::erase_if(sightings_, [](const Sighting& sighting) { return !sighting.object; });
  float best = kNever;
  for (const FieldView::Item& item : view_.items()) {
    if (item.velocity.y > -0.05f || item.position.y < view_.paddleTop()) continue;
    float time = ArrivalTime(engine, item);
    if (time < 0) continue;
    float x = std::clamp(item.position.x + item.velocity.x * time, view_.left(), view_.right());
    float paddleX = std::clamp(x, view_.paddleMinX(), view_.paddleMaxX());
    if (std::fabs(x - paddleX) > view_.paddleHalfWidth() * 0.8f) continue;
    float go = std::fabs(view_.paddlePosition().x - paddleX) / PlayPlanner::kPaddleSpeed;
    if (go > time) continue;
    float back = std::fabs(paddleX - ballX) / PlayPlanner::kPaddleSpeed;
    if (time + back + kFetchMargin > ballTime) continue;
    if (time < best) {
      best = time;
      targetX = paddleX;
    }
  }
  return best < kNever;
}

engine::Vec2 Autoplayer::SteeringPoint(engine::Input& input, float worldX) {
  const engine::Camera& camera = *view_.camera();
  // The pointer's band is spread over the paddle's reach: the place that sends it to `worldX`.
  const float width = view_.right() - view_.left();
  const float halfWidth = width > 0 ? view_.paddleHalfWidth() / width : 0;
  const float paddleX = width > 0 ? (worldX - view_.left()) / width : 0.5f;
  const float pointerX = PlatformPointerPursuer::PointerViewportX(paddleX, halfWidth);
  engine::Vec2 point =
      ToScreen(camera, {view_.left() + pointerX * width, view_.paddlePosition().y});
  // Only the pointer's x steers; keep it off any control that would catch it. The controls
  // stay where they are, so a height is looked for now and then.
  if (--heightCheck_ <= 0) {
    heightCheck_ = kHeightCheckFrames;
    const float height = float(camera.engine().screen().height);
    const float heights[] = {point.y, 0.05f * height, 0.3f * height, 0.5f * height};
    steeringHeight_ = point.y;
    for (float y : heights) {
      if (!input.IsOverUI({point.x, y})) {
        steeringHeight_ = y;
        break;
      }
    }
  }
  return {point.x, steeringHeight_};
}

void Autoplayer::MovePointer(engine::Input& input, engine::Vec2 screen) {
  if (moved_ && std::fabs(screen.x - pointer_.x) < 0.25f &&
      std::fabs(screen.y - pointer_.y) < 0.25f) {
    return;
  }
  pointer_ = screen;
  moved_ = true;
  if (!touch_) {
    input.Feed(engine::InputEvent::PointerMove(screen));
  } else if (fingerDown_) {
    input.Feed(engine::InputEvent::TouchMove(kFinger, screen));
  } else {
    // A finger cannot hover: it steers while it touches the field.
    input.Feed(engine::InputEvent::TouchDown(kFinger, screen));
    fingerDown_ = true;
  }
}

void Autoplayer::Press(engine::Input& input, engine::Vec2 screen) {
  if (touch_ && fingerDown_) input.Feed(engine::InputEvent::TouchUp(kFinger, pointer_));
  pointer_ = screen;
  moved_ = true;
  held_ = true;
  if (touch_) {
    input.Feed(engine::InputEvent::TouchDown(kFinger, screen));
    fingerDown_ = true;
  } else {
    input.Feed(engine::InputEvent::PointerDown(screen));
  }
}

void Autoplayer::Release(engine::Input& input) {
  held_ = false;
  if (touch_) {
    if (fingerDown_) input.Feed(engine::InputEvent::TouchUp(kFinger, pointer_));
    fingerDown_ = false;
  } else {
    input.Feed(engine::InputEvent::PointerUp(pointer_));
  }
}

void Autoplayer::SceneUnloading(engine::Engine& engine, engine::Scene& scene) {
  (void)scene;
  auto* input = engine.GetSystem<engine::Input>();
  if (input && (held_ || fingerDown_)) Release(*input);
  Reset();
}

void Autoplayer::Reset() {
  step_ = Step::kSteer;
  held_ = false;
  fingerDown_ = false;
  planned_ = false;
  choosing_ = false;
  heightCheck_ = 0;
  lastBroken_ = -1;
  letGoing_ = false;
  lastLetGo_ = -kLetGoAfter;
  sightings_.clear();
}

}  // namespace brickfall
