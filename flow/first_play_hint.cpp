#include "flow/first_play_hint.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void FirstPlayHint::OnStart() {
  if (SceneValues::selectedLevelID.value_or("") != kLevel) return;
  GameData data = GameDataManager::LoadData(engine());
  if (data.firstHintShown) return;
  data.firstHintShown = true;
  GameDataManager::SaveData(engine(), data);
  if (engine::GameObject* hint = panel.Get()) hint->SetActive(true);
  shown_ = true;
  shownAt_ = engine().time().realtime;
}

void FirstPlayHint::OnUpdate() {
  if (!shown_) return;
  if (engine().time().realtime - shownAt_ >= kShowSeconds) return Hide();
  for (engine::GameObject* ball : scene().FindAllWithTag("Ball")) {
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    if (body && body->velocity().Length() > 0) return Hide();
  }
}

void FirstPlayHint::Hide() {
  shown_ = false;
  if (engine::GameObject* hint = panel.Get()) hint->SetActive(false);
}

}  // namespace brickfall
