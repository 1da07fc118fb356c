/*
 * Builds small state machines as plain data: each function fills clips with keyframes, moves them
 * into a new controller as states and returns it read-only, so several animators can share it.
 * States come before transitions, because a transition holds the indices that AddState returned. A
 * state added without a clip writes nothing, so the object keeps the pose the previous state left.
 */
#include "engine/animation/animations.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

std::shared_ptr<const AnimatorController> Animations::ShowLeave(ShowLeaveStyle style) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddInteger("state", 0);

  AnimationClip show;
  show.Offset({{0, style.enterOffset}, {style.showSeconds, {0, 0}, Ease::kOutCubic}});
  AnimationClip leave;
  leave.Offset({{0, {0, 0}}, {style.leaveSeconds, style.leaveOffset, Ease::kInQuad}});
  if (style.fade) {
    show.Alpha({{0, 0}, {style.showSeconds, 1, Ease::kOutQuad}}, {}, true);
    leave.Alpha({{0, 1}, {style.leaveSeconds, 0, Ease::kInQuad}}, {}, true);
  }
  int shown = controller->AddState("show", std::move(show));
  int left = controller->AddState("leave", std::move(leave));
  // A change of "state" in mid-slide starts the other clip from time 0: the object jumps to that
  // clip's first pose instead of turning back from where it is.
  controller->AddTransition({shown, left, {AnimatorCondition::Equals("state", 1)}});
  controller->AddTransition({left, shown, {AnimatorCondition::Equals("state", 0)}});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Plus() {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("plus");
  int idle = controller->AddState("idle");
  AnimationClip bump;
  bump.Scale(
      {{0, {1, 1}}, {0.1f, {1.25f, 1.25f}, Ease::kOutQuad}, {0.25f, {1, 1}, Ease::kInOutQuad}});
  int plus = controller->AddState("plus", std::move(bump));
  AnimatorTransition fire{
      AnimatorTransition::kAnyState, plus, {AnimatorCondition::Trigger("plus")}};
  // Without this the animator would skip the transition while "plus" plays, leave the trigger set,
  // and replay the bump after the return to idle.
  fire.canTransitionToSelf = true;
  controller->AddTransition(fire);
  // No conditions, so the exit time alone decides: the bump is over at 0.25 / 0.25 = 1.
  controller->AddTransition({plus, idle, {}, true, 1});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Shine(Color full) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("shine");
  AnimationClip hidden;
  hidden.Alpha({{0, 0}});
  int idle = controller->AddState("idle", std::move(hidden));
  AnimationClip pop;
  // The tint writes all four colour channels, so it overrides the alpha 0 written by "idle".
  pop.Tint({{0, full.WithAlpha(0)}, {0.15f, full, Ease::kOutQuad}});
  pop.Scale(
      {{0, {0.3f, 0.3f}}, {0.25f, {1.3f, 1.3f}, Ease::kOutQuad}, {0.4f, {1, 1}, Ease::kInOutQuad}});
  int shine = controller->AddState("shine", std::move(pop));
  controller->AddTransition({idle, shine, {AnimatorCondition::Trigger("shine")}});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::HideNext(const std::string& child) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("hide-next");
  int idle = controller->AddState("idle");
  AnimationClip hide;
  hide.Alpha({{0, 1}, {0.25f, 0, Ease::kInQuad}}, child, true);
  // Activity keys run after the frame's colours are written, so the child is already at alpha 0
  // when it goes inactive.
  hide.Active({{0.25f, false}}, child);
  int hidden = controller->AddState("hide-next", std::move(hide));
  controller->AddTransition({idle, hidden, {AnimatorCondition::Trigger("hide-next")}});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Pulse(float amount, float period) {
  auto controller = std::make_shared<AnimatorController>();
  AnimationClip pulse;
  float peak = 1 + amount;
  pulse.Scale({{0, {1, 1}},
               {period * 0.5f, {peak, peak}, Ease::kInOutSine},
               {period, {1, 1}, Ease::kInOutSine}});
  pulse.loop = true;
  controller->AddState("pulse", std::move(pulse));
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::TopMessage(float holdSeconds, Vec2 drop) {
  constexpr float kDropSeconds = 0.4f;
  constexpr float kFadeSeconds = 0.5f;
  float fadeStart = kDropSeconds + holdSeconds;
  float end = fadeStart + kFadeSeconds;
  auto controller = std::make_shared<AnimatorController>();
  AnimationClip message;
  message.Offset({{0, drop}, {kDropSeconds, {0, 0}, Ease::kOutBack}});
  // With a hold of 2.5 s the keys fall at 0, 0.2, 2.9 and 3.4 s. The key at `fadeStart` repeats
  // the value 1; without it the alpha would sink during the whole hold.
  message.Alpha({{0, 0}, {kDropSeconds * 0.5f, 1}, {fadeStart, 1}, {end, 0, Ease::kInQuad}}, {},
                true);
  message.AddEvent(end,
                   [](Animator& animator) { animator.scene().Destroy(animator.gameObject()); });
  controller->AddState("message", std::move(message));
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::PopLabel(Vec2 rise) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddFloat("speed", 1);
  AnimationClip pop;
  pop.Scale({{0, {0.5f, 0.5f}}, {0.15f, {1.15f, 1.15f}, Ease::kOutQuad}, {0.3f, {1, 1}}});
  pop.Offset({{0, {0, 0}}, {2, rise, Ease::kOutQuad}});
  pop.Alpha({{0, 0}, {0.1f, 1}, {1.6f, 1}, {2, 0}}, {}, true);
  // No event ends this clip: after 2 s the object remains, at alpha 0. A "speed" of 2 plays it in
  // 1 s.
  controller->AddState("pop", std::move(pop), 1, "speed");
  return controller;
}

}  // namespace engine
