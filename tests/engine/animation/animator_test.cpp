/*
 * Runs animation clips and controllers on real engine objects and checks the state, transform and
 * colours they leave behind. A test builds its objects through AnimationFixture, attaches an
 * Animator with a ready-made controller or a single clip, sets triggers or parameters, and lets
 * Run step the engine. Transitions happen during frames, so a trigger or parameter that was just
 * set shows its effect after the next Run.
 */
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animations.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

struct AnimationFixture {
  engine::Engine engine;

  // The fixture adds the system itself, so it is in place before a test creates its first
  // Animator.
  AnimationFixture() { engine.AddSystem(std::make_unique<engine::AnimationSystem>()); }

  // The controller is assigned after AddComponent, so the Animator exists for a moment without one
  // and has to pick it up later.
  Animator& Animate(GameObject& object, std::shared_ptr<const AnimatorController> controller,
                    Animator::UpdateMode mode = Animator::UpdateMode::kNormal) {
    auto& animator = object.AddComponent<Animator>();
    animator.controller = std::move(controller);
    animator.updateMode = mode;
    return animator;
  }
  GameObject& Make(const std::string& name = "animated", GameObject* parent = nullptr) {
    return engine.scene().CreateObject(name, parent);
  }
  /// Runs frames of 1/60 s of real time for `seconds`.
  void Run(double seconds) {
    // Rounded to whole frames: 0.25 s gives 15 frames, and 1.0 / 60 gives one frame despite
    // floating point error.
    for (int frames = int(seconds * 60 + 0.5); frames > 0; --frames) engine.Frame(1.0 / 60);
  }
};

// Wraps a clip in a controller with one state and no transitions, for tests that are about the
// clip alone.
std::shared_ptr<const AnimatorController> OneState(AnimationClip clip) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("only", std::move(clip));
  return controller;
}

TEST(Animator, ATriggerIsConsumedByOneTransition) {
  AnimationFixture f;
  GameObject& counter = f.Make("brick-counter-text");
  Animator& animator = f.Animate(counter, engine::Animations::Plus());
  f.Run(0.1);
  EXPECT_TRUE(animator.IsInState("idle"));

  animator.SetTrigger("plus");
  animator.SetTrigger("plus");  // set twice before the update: still one bump
  f.Run(1.0 / 60);
  EXPECT_TRUE(animator.IsInState("plus"));
  EXPECT_FALSE(animator.IsTriggerSet("plus"));
  f.Run(0.05);
  EXPECT_GT(counter.localScale().x, 1);

  f.Run(0.5);
  EXPECT_TRUE(animator.IsInState("idle"));
  EXPECT_FLOAT_EQ(counter.localScale().x, 1);
  f.Run(0.5);
  // Another half second shows that the repeated trigger was not stored for a second bump.
  EXPECT_TRUE(animator.IsInState("idle"));

  // A trigger that no transition takes stays set until one does.
  GameObject& star = f.Make("star");
  star.AddComponent<engine::Image>();
  Animator& shine = f.Animate(star, engine::Animations::Shine());
  shine.SetTrigger("shine");
  f.Run(1);
  EXPECT_TRUE(shine.IsInState("shine"));
  // Set while the shine state is already current, so no transition takes it.
  shine.SetTrigger("shine");
  f.Run(0.1);
  EXPECT_TRUE(shine.IsTriggerSet("shine"));
}

TEST(Animator, TheStateIntegerMovesAScreenInAndOut) {
  AnimationFixture f;
  engine::Animations::ShowLeaveStyle style;
  // Offsets are relative to the section's own position: it enters from y = 20 - 100 = -80 and
  // leaves towards 20 + 200 = 220.
  style.enterOffset = {0, -100};
  style.leaveOffset = {0, 200};
  GameObject& section = f.Make("second-section");
  auto& rect = section.AddComponent<engine::RectTransform>();
  rect.anchoredPosition = {10, 20};
  auto& image = section.AddComponent<engine::Image>();
  image.color = Color{1, 1, 1, 0.8f};
  Animator& animator = f.Animate(section, engine::Animations::ShowLeave(style));

  f.Run(1.0 / 60);
  EXPECT_TRUE(animator.IsInState("show"));
  // One frame in, the section is still on its way up to 20.
  EXPECT_LT(rect.anchoredPosition.y, 20);
  f.Run(1);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 20}));
  EXPECT_FLOAT_EQ(image.color.a, 0.8f);

  animator.SetInteger("state", 1);
  f.Run(1);
  EXPECT_TRUE(animator.IsInState("leave"));
  EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 220}));
  EXPECT_FLOAT_EQ(image.color.a, 0);

  // The same integer works in both directions: back at 0 the show state plays again and ends at
  // the original position, with no drift from the earlier offsets.
  animator.SetInteger("state", 0);
  f.Run(1);
  EXPECT_TRUE(animator.IsInState("show"));
  EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 20}));

  // Leaving, then switched off: the object gets its own values back, and on its next
  // activation it starts afresh at "show" with the parameters at their defaults.
  animator.SetInteger("state", 1);
  // A few frames of leaving, so that switching off has something to restore.
  f.Run(0.1);
  section.SetActive(false);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 20}));
  EXPECT_FLOAT_EQ(image.color.a, 0.8f);
  section.SetActive(true);
  EXPECT_EQ(animator.GetInteger("state"), 0);
  EXPECT_TRUE(animator.IsInState("show"));
  EXPECT_FLOAT_EQ(image.color.a, 0);  // the show clip's first frame is applied at once
}

TEST(Animator, TweensEndExactlyOnTheirLastKeyframe) {
  struct Case {
    const char* name;
    std::function<void(AnimationClip&)> build;
    std::function<void(GameObject&)> check;
  };
  // Clip values combine with the object's own. Offset adds: (1, 1) + (3, -2) = (4, -1), with z
  // left at 5. Scale multiplies: (1, 2) by (0.5, 2) gives (0.5, 4). Alpha multiplies too, down the
  // subtree: the label's 0.5 becomes 0.25. Tint replaces the colour, alpha included, so the label
  // goes from alpha 0.5 to 1 while the parent's colour is left alone.
  const std::vector<Case> cases = {
      {"offset",
       [](AnimationClip& clip) {
         clip.Offset({{0, {0, 0}}, {0.37f, {3, -2}, Ease::kOutBack}});
       },
       [](GameObject& o) {
         EXPECT_EQ(o.localPosition(), (Vec3{4, -1, 5}));
       }},
      {"scale",
       [](AnimationClip& clip) {
         clip.Scale({{0, {1, 1}}, {0.2f, {3, 3}}, {0.37f, {0.5f, 2}, Ease::kInOutQuad}});
       },
       [](GameObject& o) {
         EXPECT_EQ(o.localScale(), (Vec3{0.5f, 4, 1}));
       }},
      {"alpha of the subtree",
       [](AnimationClip& clip) {
         clip.Alpha({{0, 1}, {0.37f, 0.5f, Ease::kOutCubic}}, {}, true);
       },
       [](GameObject& o) {
         EXPECT_FLOAT_EQ(o.GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);
         EXPECT_FLOAT_EQ(o.child(0)->GetComponent<engine::TextLabel>()->color.a, 0.25f);
       }},
      {"tint of a named child",
       [](AnimationClip& clip) {
         clip.Tint({{0, Color{1, 1, 1, 1}}, {0.37f, Color{1, 0.5f, 0, 1}, Ease::kOutQuad}},
                   "label");
       },
       [](GameObject& o) {
         EXPECT_EQ(o.child(0)->GetComponent<engine::TextLabel>()->color, (Color{1, 0.5f, 0, 1}));
         EXPECT_FLOAT_EQ(o.GetComponent<engine::SpriteRenderer>()->color.a, 1);
       }},
  };
  for (const Case& c : cases) {
    AnimationFixture f;
    GameObject& object = f.Make();
    object.SetLocalPosition({1, 1, 5});
    object.SetLocalScale({1, 2, 1});
    object.AddComponent<engine::SpriteRenderer>();
    GameObject& label = f.Make("label", &object);
    label.AddComponent<engine::TextLabel>().color = Color{1, 1, 1, 0.5f};
    AnimationClip clip;
    c.build(clip);
    f.Animate(object, OneState(std::move(clip)));
    // 0.37 s is 22.2 frames, so the last keyframe falls between two frames, and the run goes on to
    // 36. The checks therefore need the exact end value, not an interpolated or overshot one.
    f.Run(0.6);
    SCOPED_TRACE(c.name);
    c.check(object);
  }
}

TEST(Animator, AnUnscaledAnimatorRunsWhileTheGameIsPaused) {
  AnimationFixture f;
  AnimationClip clip;
  clip.Offset({{0, {0, 0}}, {0.5f, {1, 0}}});
  GameObject& scaled = f.Make("scaled");
  GameObject& unscaled = f.Make("unscaled");
  f.Animate(scaled, OneState(clip));
  f.Animate(unscaled, OneState(clip), Animator::UpdateMode::kUnscaledTime);
  // Stops scaled time while Run keeps feeding real frames; the same clip then stays at 0 on one
  // object and reaches 1 on the other.
  f.engine.time().timeScale = 0;
  f.Run(1);
  EXPECT_FLOAT_EQ(scaled.localPosition().x, 0);
  EXPECT_FLOAT_EQ(unscaled.localPosition().x, 1);
}

TEST(Animator, TheTopMessageDropsInAndRemovesItself) {
  AnimationFixture f;
  GameObject& message = f.Make("ui/generic-message-top");
  auto& text = message.AddComponent<engine::TextLabel>();
  // The message starts 100 above its resting place, so after one frame it is still more than 50
  // up.
  Animator& animator = f.Animate(message, engine::Animations::TopMessage(1.0f, {0, 100}),
                                 Animator::UpdateMode::kUnscaledTime);
  // At this scale one second of frames is just 0.05 s of game time, so the message can come to
  // rest within the second Run because its animator uses unscaled time.
  f.engine.time().timeScale = 0.05f;
  f.Run(1.0 / 60);
  EXPECT_GT(message.localPosition().y, 50);
  f.Run(1);
  EXPECT_FLOAT_EQ(message.localPosition().y, 0);
  EXPECT_FLOAT_EQ(text.color.a, 1);
  // Taken while the message still exists. The handle turns false once the object is destroyed,
  // whereas the plain reference would dangle.
  Ref<GameObject> handle = message.ref();
  (void)animator;
  f.Run(1);
  EXPECT_FALSE(handle);
}

TEST(Animator, HideNextFadesAndDeactivatesTheNamedChild) {
  AnimationFixture f;
  GameObject& window = f.Make("level-complete");
  GameObject& next = f.Make("next-level-btn", &window);
  auto& image = next.AddComponent<engine::Image>();
  // The Animator sits on the window and reaches the button by its name among the children.
  Animator& animator = f.Animate(window, engine::Animations::HideNext("next-level-btn"));
  f.Run(0.5);
  EXPECT_TRUE(next.activeSelf());
  animator.SetTrigger("hide-next");
  // Sampled in mid fade: the button is partly transparent but still active. By 0.35 s after the
  // trigger it has been switched off.
  f.Run(0.15);
  EXPECT_LT(image.color.a, 1);
  EXPECT_TRUE(next.activeSelf());
  f.Run(0.2);
  EXPECT_FALSE(next.activeSelf());
}

TEST(Animator, SpeedAndTheStateSpeedParameterScaleClipTime) {
  AnimationFixture f;
  GameObject& label = f.Make("power-up-name");
  Animator& animator = f.Animate(label, engine::Animations::PopLabel());
  animator.speed = 2;
  // One frame first, so that the state is running before its time is read.
  f.Run(1.0 / 60);
  animator.SetFloat("speed", 3);
  float before = animator.stateTime();
  f.Run(0.25);
  // The two factors multiply: 0.25 s * 2 * 3 advances the clip by 1.5 s.
  EXPECT_NEAR(animator.stateTime() - before, 0.25 * 2 * 3, 1e-4);
}

}  // namespace
