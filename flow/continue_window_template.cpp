// The continue window made at game over and the notice shown when a ball escaped the field.

#include "common/buttons_clicks.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/continue_window.hpp"
#include "playfield/play_templates.hpp"

namespace brickfall {

namespace {

/// Canvas orders: over the head-up display, under the top message.
constexpr int kWindowCanvasOrder = 60;
constexpr int kNoticeCanvasOrder = 80;
/// Seconds of real time the escape notice holds before it fades.
constexpr float kNoticeHoldSeconds = 1.6f;

engine::Sprite UiSprite(engine::GameObject& object, const std::string& name) {
  const engine::SpriteAtlas* atlas = object.engine().resources().Atlas("ui");
  return atlas ? atlas->GetSprite(name) : engine::Sprite{};
}

engine::RectTransform& Rect(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::TextLabel& Label(engine::GameObject& object, const std::string& text, float size,
                         engine::Color color) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.bold = true;
  return label;
}

void BuildContinueWindow(engine::GameObject& root) {
  root.SetName("continue-window");
  root.SetTag("Popup");
  root.AddComponent<engine::Canvas>().sortingOrder = kWindowCanvasOrder;
  root.AddComponent<engine::RectTransform>();
  engine::Scene& scene = root.scene();

  engine::GameObject& dim = scene.CreateObject("continue-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};

  engine::GameObject& panel = scene.CreateObject("continue-panel", &root);
  Rect(panel, {0.5f, 0.5f}, {0, 60}, {860, 640});
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {1, 0.97f, 0.93f, 1};

  engine::GameObject& title = scene.CreateObject("continue-title", &panel);
  Rect(title, {0.5f, 1}, {0, -120}, {760, 120});
  Label(title, "Game over", 84, {0.36f, 0.22f, 0.4f, 1}).raycastTarget = false;

  engine::GameObject& menu = scene.CreateObject("continue-menu-btn", &panel);
  Rect(menu, {0.5f, 0}, {0, 130}, {440, 140});
  auto& menuImage = menu.AddComponent<engine::Image>();
  menuImage.sprite = UiSprite(root, "button");
  menuImage.color = {0.55f, 0.7f, 1, 1};
  auto& button = menu.AddComponent<engine::Button>();
  engine::Engine* engine = &root.engine();
  button.AddClickHandler([engine] {
    if (ButtonsClicks* clicks = ButtonsClicks::Find(*engine)) clicks->LoadScene("MainMenu");
  });
  engine::GameObject& menuText = scene.CreateObject("continue-menu-text", &menu);
  menuText.AddComponent<engine::RectTransform>().Stretch();
  Label(menuText, "Menu", 58, {1, 1, 1, 1}).raycastTarget = false;

  // The window comes in while the game is in slow motion, so it animates in real time.
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.controller = ContinueWindow::Controller();
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  root.AddComponent<ContinueWindow>().anim = animator.ref<engine::Animator>();
}

void BuildBallOutMessage(engine::GameObject& root) {
  root.SetName("ball-out-message");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kNoticeCanvasOrder;
  canvas.receivesPointer = false;
  root.AddComponent<engine::RectTransform>();

  // Across the open middle of the field, between the bricks and the waiting ball.
  engine::GameObject& panel = root.scene().CreateObject("ball-out-panel", &root);
  Rect(panel, {0.5f, 0.42f}, {0, 0}, {940, 130});
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {0.09f, 0.08f, 0.13f, 0.82f};
  panelImage.raycastTarget = false;

  engine::GameObject& text = root.scene().CreateObject("ball-out-text", &panel);
  text.AddComponent<engine::RectTransform>().Stretch();
  auto& label = Label(text, "The ball got away! Here is a new one.", 46, {1, 0.93f, 0.6f, 1});
  label.raycastTarget = false;
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.45f};

  auto& animator = root.AddComponent<engine::Animator>();
  animator.controller = engine::Animations::TopMessage(kNoticeHoldSeconds, {0, 0});
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
}

}  // namespace

void RegisterPlayWindowTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("ui/continue-window", BuildContinueWindow);
  resources.RegisterTemplate("ui/ball-out-message", BuildBallOutMessage);
}

}  // namespace brickfall
