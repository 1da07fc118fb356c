// The notice shown when a ball escaped the field and a new one is served.

#include "common/canvas_order.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/play_templates.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// Seconds of real time the notice holds before it fades.
constexpr float kNoticeHoldSeconds = 1.6f;

void BuildBallOutMessage(engine::GameObject& root) {
  root.SetName("ball-out-message");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kNotice;
  canvas.receivesPointer = false;
  root.AddComponent<engine::RectTransform>();

  // Across the open middle of the field, between the bricks and the waiting ball.
  engine::GameObject& panel = root.scene().CreateObject("ball-out-panel", &root);
  AddCenteredRect(panel, {0.5f, 0.42f}, {0, 0}, {940, 130});
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {0.09f, 0.08f, 0.13f, 0.82f};
  panelImage.raycastTarget = false;

  engine::GameObject& text = root.scene().CreateObject("ball-out-text", &panel);
  text.AddComponent<engine::RectTransform>().Stretch();
  AddLabel(text, Tr("The ball got away! Here is a new one."), 46, {1, 0.93f, 0.6f, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.45f};

  auto& animator = root.AddComponent<engine::Animator>();
  animator.controller = engine::Animations::TopMessage(kNoticeHoldSeconds, {0, 0});
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
}

}  // namespace

void RegisterBallOutMessageTemplate(engine::Resources& resources) {
  resources.RegisterTemplate("ui/ball-out-message", BuildBallOutMessage);
}

}  // namespace brickfall
