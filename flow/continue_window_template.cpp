// The continue window made at game over.

#include "common/advert_button.hpp"
#include "common/buttons_clicks.hpp"
#include "common/canvas_order.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/continue_window.hpp"
#include "flow/flow_templates.hpp"
#include "state/rewarded_ad_service.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// Canvas units.
constexpr engine::Vec2 kPanelSize{880, 720};
// Two buttons 370 wide, centred 200 to each side of the panel's middle, span 15 to 385 units
// outwards: a 30-unit gap between them and 55 units left to each edge of the 880-wide panel.
// Change the width and kButtonX together.
constexpr engine::Vec2 kButtonSize{370, 140};
constexpr float kButtonX = 200;
constexpr float kButtonY = 130;
constexpr engine::Color kTitleColor{0.36f, 0.22f, 0.4f, 1};
constexpr engine::Color kTextColor{0.27f, 0.21f, 0.33f, 1};
/// The heart between the title and the offer, faded: none is left.
constexpr engine::Vec2 kHeartPosition{0, -230};
constexpr float kHeartSize = 150;
constexpr engine::Color kSpentHeartColor{1, 1, 1, 0.4f};

// The root carries the canvas and the ContinueWindow component, with the dim cover and the panel
// as its two children. The title, heart, offer and buttons hang under the panel, so they move with
// it, while the cover stays in place because the animator is put on the panel and not on the root.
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
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 60}, kPanelSize);
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {1, 0.97f, 0.93f, 1};

  engine::GameObject& title = scene.CreateObject("continue-title", &panel);
  AddCenteredRect(title, {0.5f, 1}, {0, -120}, {760, 120});
  AddLabel(title, Tr("Game over"), 84, kTitleColor);

  engine::GameObject& heart = scene.CreateObject("continue-heart", &panel);
  AddCenteredRect(heart, {0.5f, 1}, kHeartPosition, {kHeartSize, kHeartSize});
  AddImage(heart, UiSprite(root, "heart"), kSpentHeartColor);

  engine::GameObject& offer = scene.CreateObject("continue-text", &panel);
  // This box is placed from the panel's middle, the buttons from its bottom edge. In the 720-high
  // panel it ends 255 units above the bottom and the buttons reach up to 200, so 55 units stay
  // free; a longer text or a lower panel uses up that room first.
  AddCenteredRect(offer, {0.5f, 0.5f}, {0, -20}, {760, 170});
  AddLabel(offer, Tr("Watch an ad video and continue playing!"), 50, kTextColor, false);

  AddAdvertButton(panel, "continue-ad-btn", RewardedAdService::kContinue, Tr("Continue"), {0.5f, 0},
                  {-kButtonX, kButtonY}, kButtonSize);

  engine::GameObject& menu = scene.CreateObject("continue-menu-btn", &panel);
  AddCenteredRect(menu, {0.5f, 0}, {kButtonX, kButtonY}, kButtonSize);
  auto& menuImage = menu.AddComponent<engine::Image>();
  menuImage.sprite = UiSprite(root, "button");
  menuImage.color = {0.55f, 0.7f, 1, 1};
  auto& button = menu.AddComponent<engine::Button>();
  // The click comes long after this builder has returned, so the handler keeps a pointer to the
  // engine and none of the builder's locals. The variable shares the namespace's name, yet
  // `engine::Animator` below still resolves, since a name before `::` is looked up among
  // namespaces and types only.
  engine::Engine* engine = &root.engine();
  button.AddClickHandler([engine] {
    // Looked up at click time; when no ButtonsClicks is found the click does nothing.
    if (ButtonsClicks* clicks = ButtonsClicks::Find(*engine)) clicks->LoadScene("MainMenu");
  });
  engine::GameObject& menuText = scene.CreateObject("continue-menu-text", &menu);
  menuText.AddComponent<engine::RectTransform>().Stretch();
  AddLabel(menuText, Tr("Menu"), 58, {1, 1, 1, 1});

  // The window comes in while the game is in slow motion, so it animates in real time.
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.controller = ContinueWindow::Controller();
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  // ContinueWindow::OnStart sets "state" through this link on a repeated game over. It skips an
  // empty reference without a word, so losing this line would only show as a missing shake.
  root.AddComponent<ContinueWindow>().anim = animator.ref<engine::Animator>();
}

}  // namespace

void RegisterContinueWindowTemplate(engine::Resources& resources) {
  resources.RegisterTemplate("ui/continue-window", BuildContinueWindow);
}

}  // namespace brickfall
