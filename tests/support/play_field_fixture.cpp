/*
 * Brings up the play scene on a level held in memory, then drives it by fed pointer events or by
 * launching a ball directly. The constructor adds the systems before the content, and OpenLevel
 * has to run before the ball, paddle and pointer helpers, since they look into the scene it loads.
 * Pointer positions are given in world units and pass through the main camera to become pixels.
 */
#include "support/play_field_fixture.hpp"

#include "engine/render/camera.hpp"
#include "level/level_file.hpp"
#include "playfield/platform.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"

namespace testing_support {

PlayFieldFixture::PlayFieldFixture(brickfall::AdvertSource adverts) {
  AddSystems(adverts);
  RegisterContent();
}

brickfall::LevelObjectData PlayFieldFixture::BrickAt(float x, float y) {
  brickfall::LevelObjectData record;
  record.objType = "NormalBrick";
  record.objPosX = x;
  record.objPosY = y;
  record.objScaleX = record.objScaleY = 0.24f;
  record.objScaleZ = 1;
  record.brickColor = "brickBlue";
  return record;
}

void PlayFieldFixture::OpenLevel(const std::vector<brickfall::LevelObjectData>& records) {
  engine_->resources().AddBytes("levels/a002", brickfall::WriteLevelFile(records));
  // Matches the "levels/a002" resource added above and is set before the scene loads.
  brickfall::SceneValues::selectedLevelID = "a002";
  engine_->LoadSceneNow("LevelRoom");
  // Returns on the first frame where the ball's "router" child is active; after 600 frames without
  // it the test is marked failed but keeps running.
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    engine::GameObject* ball = engine_->scene().FindWithTag("Ball");
    engine::GameObject* router = ball ? ball->FindChild("router") : nullptr;
    if (router && router->activeSelf()) return;
  }
  ADD_FAILURE() << "the level never became ready to aim";
}

std::vector<engine::GameObject*> PlayFieldFixture::Balls() const {
  return engine_->scene().FindAllWithTag("Ball");
}

brickfall::Ball& PlayFieldFixture::FirstBall() const {
  return *engine_->scene().FindWithTag("Ball")->GetComponent<brickfall::Ball>();
}

engine::GameObject& PlayFieldFixture::Paddle() const {
  return *engine_->scene().Find("platform");
}

engine::Input& PlayFieldFixture::input() const {
  return *engine_->GetSystem<engine::Input>();
}

engine::Vec2 PlayFieldFixture::ToScreen(engine::Vec2 world) const {
  const engine::Camera* camera = engine::Camera::Main(engine_->scene());
  return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

void PlayFieldFixture::PointerDown(engine::Vec2 world) {
  // Moves first, so the pointer is already at the spot when the press arrives.
  input().Feed(engine::InputEvent::PointerMove(ToScreen(world)));
  input().Feed(engine::InputEvent::PointerDown(ToScreen(world)));
}

void PlayFieldFixture::PointerMove(engine::Vec2 world) {
  input().Feed(engine::InputEvent::PointerMove(ToScreen(world)));
}

void PlayFieldFixture::PointerUp(engine::Vec2 world) {
  input().Feed(engine::InputEvent::PointerUp(ToScreen(world)));
}

void PlayFieldFixture::Throw(brickfall::Ball& ball, engine::Vec2 at, float degrees) {
  // LaunchBall receives no direction, so position and rotation must be set before it.
  ball.gameObject().SetPosition({at.x, at.y, 1});
  ball.gameObject().SetRotation(degrees);
  ball.LaunchBall(false);
  // As a release of the aim does: the paddle follows and bounces from the launch on.
  engine::GameObject* paddle = ball.scene().FindWithTag("Platform");
  if (auto* platform = paddle ? paddle->GetComponent<brickfall::Platform>() : nullptr) {
    platform->SetActivePursuer(true);
  }
}

}  // namespace testing_support
