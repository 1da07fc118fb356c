/*
 * Stretches three trigger areas outside the camera's view and, when an object tagged Ball enters
 * one, breaks the balls in play and serves a new one. FitAreas places the areas at creation and
 * again when OnUpdate sees a new screen size. SpawnBall parks the paddle, makes the ball and
 * schedules ActivateRouter, which reaches that ball through instantiatedBall.
 */
#include "playfield/ball_out_validation.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "playfield/ball.hpp"
#include "playfield/platform.hpp"
#include "playfield/round_events.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BallOutValidation::FitAreas() {
  const engine::Camera* camera = engine::Camera::Main(scene());
  // With no camera the saved size is left unchanged, so after a failed first fit OnUpdate still
  // sees a difference and tries again.
  if (!camera) return;
  screenWidth_ = engine().screen().width;
  screenHeight_ = engine().screen().height;
  engine::Vec3 origin = gameObject().position();
  engine::Vec3 low = camera->ViewportToWorldPoint({0, 0, 0}) - origin;
  engine::Vec3 high = camera->ViewportToWorldPoint({1, 1, 0}) - origin;
  float height = high.y - low.y + 2 * (kEdgeGap + kAreaDepth);
  float width = high.x - low.x + 2 * (kEdgeGap + kAreaDepth);
  float middleY = 0.5f * (low.y + high.y);
  float middleX = 0.5f * (low.x + high.x);
  // From a screen edge to the centre of an area: 1.2 + 3 = 4.2. With the left edge at -3, that
  // area is centred at -7.2 and spans -10.2 to -4.2, which leaves the 1.2 gap.
  float reach = kEdgeGap + 0.5f * kAreaDepth;
  if (engine::BoxCollider2D* area = leftArea.Get()) {
    area->size = {kAreaDepth, height};
    area->offset = {low.x - reach, middleY};
  }
  if (engine::BoxCollider2D* area = rightArea.Get()) {
    area->size = {kAreaDepth, height};
    area->offset = {high.x + reach, middleY};
  }
  if (engine::BoxCollider2D* area = topArea.Get()) {
    area->size = {width, kAreaDepth};
    area->offset = {middleX, high.y + reach};
  }
}

void BallOutValidation::OnUpdate() {
  if (engine().screen().width != screenWidth_ || engine().screen().height != screenHeight_) {
    FitAreas();
  }
}

void BallOutValidation::OnTriggerEntered(engine::GameObject& other) {
  if (!other.CompareTag("Ball")) return;
  // The old balls are broken before SpawnBall runs, so this loop cannot reach the new one.
  for (engine::GameObject* escaped : scene().FindAllWithTag("Ball")) {
    if (Ball* behaviour = escaped->GetComponent<Ball>()) behaviour->BreakBall(false);
  }
  RoundEvents::FinishAllPowerUps(scene());
  SpawnBall();
  if (ballOutMessage) scene().Instantiate(ballOutMessage);
}

void BallOutValidation::SpawnBall() {
  engine::GameObject* paddle = scene().Find("platform");
  if (flash) scene().Instantiate(flash);
  RoundEvents::SwitchSpawner(scene(), false);
  if (paddle) {
    if (Platform* platform = paddle->GetComponent<Platform>()) platform->SetActivePursuer(false);
    engine::Vec3 at = paddle->localPosition();
    paddle->SetLocalPosition({Ball::kParkedPaddleX, at.y, 1});
  }
  if (ball) instantiatedBall = scene().InstantiateAt(ball, Ball::kWaitingPosition, 0).ref();
  Invoke("ActivateRouter", kRouterDelay, [this] { ActivateRouter(); });
}

void BallOutValidation::ActivateRouter() {
  // The ball may be gone by the time the delay ends; then nothing is shown.
  engine::GameObject* made = instantiatedBall.Get();
  if (Ball* behaviour = made ? made->GetComponent<Ball>() : nullptr) behaviour->EnableRouter();
}

}  // namespace brickfall
