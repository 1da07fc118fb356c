// The continue window made at game over.

#include "common/buttons_clicks.hpp"
#include "common/canvas_order.hpp"
#include "common/ui_parts.hpp"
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
#include "flow/flow_templates.hpp"

namespace brickfall {

namespace {

void BuildContinueWindow(engine::GameObject& root) {
  root.SetName("continue-window");
  root.SetTag("Popup");
  root.AddComponent<engine::Canvas>().sortingOrder = CanvasOrder::kWindow;
  root.AddComponent<engine::RectTransform>();
  engine::Scene& scene = root.scene();

  engine::GameObject& dim = scene.CreateObject("continue-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};

  engine::GameObject& panel = scene.CreateObject("continue-panel", &root);
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 60}, {860, 640});
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {1, 0.97f, 0.93f, 1};

  engine::GameObject& title = scene.CreateObject("continue-title", &panel);
  AddCenteredRect(title, {0.5f, 1}, {0, -120}, {760, 120});
  AddLabel(title, "Game over", 84, {0.36f, 0.22f, 0.4f, 1});

  engine::GameObject& menu = scene.CreateObject("continue-menu-btn", &panel);
  AddCenteredRect(menu, {0.5f, 0}, {0, 130}, {440, 140});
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
  AddLabel(menuText, "Menu", 58, {1, 1, 1, 1});

  // The window comes in while the game is in slow motion, so it animates in real time.
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.controller = ContinueWindow::Controller();
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  root.AddComponent<ContinueWindow>().anim = animator.ref<engine::Animator>();
}

}  // namespace

void RegisterContinueWindowTemplate(engine::Resources& resources) {
  resources.RegisterTemplate("ui/continue-window", BuildContinueWindow);
}

}  // namespace brickfall
