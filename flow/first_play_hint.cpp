/*
 * Shows the how-to-play panel once per save and takes it away again. OnStart decides, records the
 * showing and starts the clock; OnUpdate then watches the clock and the balls, and Hide ends it.
 * `shown_` ties them together: while it is false, OnUpdate returns at once.
 */
#include "flow/first_play_hint.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "playfield/ball.hpp"
#include "playfield/ball_router.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void FirstPlayHint::OnStart() {
  if (SceneValues::selectedLevelID.value_or("") != kLevel) return;
  GameData data = GameDataManager::LoadData(engine());
  if (data.firstHintShown) return;
  data.firstHintShown = true;
  // Saved before the panel appears, so a play left early still counts as the one showing.
  GameDataManager::SaveData(engine(), data);
  if (engine::GameObject* hint = panel.Get()) {
    Place(*hint);
    hint->SetActive(true);
  }
  shown_ = true;
  shownAt_ = engine().time().realtime;
}

float FirstPlayHint::PanelBottomViewportY(const engine::Camera& camera) {
  float bottom = Ball::kWaitingPosition.y + BallRouter::kArrowReach + kGapAboveAim;
  return camera.WorldToViewportPoint({0, bottom, 0}).y;
}

void FirstPlayHint::Place(engine::GameObject& hint) {
  auto* rect = hint.GetComponent<engine::RectTransform>();
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (!rect || !camera) return;
  float y = PanelBottomViewportY(*camera);
  // Equal anchors, a zero pivot and a zero offset put the lower edge exactly at the fraction: y =
  // 0.3 means 30% of the parent's height.
  rect->anchorMin.y = rect->anchorMax.y = y;
  rect->pivot.y = 0;
  rect->anchoredPosition.y = 0;
}

void FirstPlayHint::OnUpdate() {
  if (!shown_) return;
  if (engine().time().realtime - shownAt_ >= kShowSeconds) return Hide();
  for (engine::GameObject* ball : scene().FindAllWithTag("Ball")) {
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    // One moving ball is enough; balls without a body are skipped.
    if (body && body->velocity().Length() > 0) return Hide();
  }
}

void FirstPlayHint::Hide() {
  shown_ = false;
  if (engine::GameObject* hint = panel.Get()) hint->SetActive(false);
}

}  // namespace brickfall
