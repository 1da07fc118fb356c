#include "flow/continue_window.hpp"

#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Seconds of real time the panel takes to come in.
constexpr float kShowSeconds = 0.35f;
/// Where the panel comes in from, canvas units below its place.
constexpr engine::Vec2 kEnterOffset{0, -120};
/// The shake after it came in again: sideways offsets, canvas units, one every kShakeStep s.
constexpr float kShake[] = {-26, 22, -16, 10, -4, 0};
constexpr float kShakeStep = 0.07f;

engine::AnimationClip ComeIn() {
  engine::AnimationClip clip;
  clip.Alpha({{0, 0}, {kShowSeconds, 1, engine::Ease::kOutQuad}}, {}, true);
  return clip;
}

}  // namespace

void ContinueWindow::OnStart() {
  if (SceneValues::gameOver <= 1) return;
  if (engine::Animator* animator = anim.Get()) animator->SetInteger("state", 1);
}

std::shared_ptr<const engine::AnimatorController> ContinueWindow::Controller() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddInteger("state", 0);

  engine::AnimationClip show = ComeIn();
  show.Offset({{0, kEnterOffset}, {kShowSeconds, {0, 0}, engine::Ease::kOutCubic}});

  engine::AnimationClip again = ComeIn();
  std::vector<engine::Keyframe<engine::Vec2>> path = {
      {0, kEnterOffset}, {kShowSeconds, {0, 0}, engine::Ease::kOutCubic}};
  float time = kShowSeconds;
  for (float x : kShake) {
    time += kShakeStep;
    path.push_back({time, {x, 0}, engine::Ease::kInOutQuad});
  }
  again.Offset(path);

  int shown = controller->AddState("show", std::move(show));
  int shownAgain = controller->AddState("again", std::move(again));
  controller->AddTransition({shown, shownAgain, {engine::AnimatorCondition::Equals("state", 1)}});
  controller->AddTransition({shownAgain, shown, {engine::AnimatorCondition::Equals("state", 0)}});
  return controller;
}

}  // namespace brickfall
