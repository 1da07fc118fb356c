#include "flow/level_complete_window.hpp"

#include <functional>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/canvas_order.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/flow_templates.hpp"
#include "flow/level_complete.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kTitleColor{0.25f, 0.2f, 0.3f, 1};
/// The lit star: the score bar's yellow.
constexpr engine::Color kStarColor{1, 0.79607844f, 0, 1};
constexpr engine::Color kEmptyStarColor{0.86f, 0.8f, 0.75f, 1};
constexpr float kStarSize = 128;
constexpr float kStarSpacing = 146;

engine::Animator& AddRealTimeAnimator(engine::GameObject& object,
                                      std::shared_ptr<const engine::AnimatorController> states) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.controller = std::move(states);
  // The window lives in slow motion, and may be opened while the game is paused.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  return animator;
}

/// A button that, when pressed, locks itself briefly, clicks, and runs `action` with the scene's
/// button handlers; it does nothing in a scene without them.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Color color, engine::Vec2 position,
                          engine::Vec2 size, std::function<void(ButtonsClicks&)> action) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddRect(object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, position, size);
  AddImage(object, UiSprite(object, "button"), color, true);
  auto& button = object.AddComponent<engine::Button>();

  engine::GameObject& caption = scene.CreateObject(name + "-text", &object);
  caption.AddComponent<engine::RectTransform>().Stretch();
  AddLabel(caption, text, size.y * 0.4f, {1, 1, 1, 1});
  caption.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.3f};

  engine::Ref<engine::Button> self = button.ref<engine::Button>();
  button.AddClickHandler([self, action = std::move(action)] {
    engine::Button* pressed = self.Get();
    ButtonsClicks* clicks = pressed ? ButtonsClicks::Find(pressed->engine()) : nullptr;
    if (!clicks) return;
    clicks->DisableButtonTemporarily(*pressed);
    clicks->SoundClick();
    action(*clicks);
  });
  return button;
}

void BuildStars(engine::GameObject& panel, LevelComplete& window) {
  engine::Scene& scene = panel.scene();
  engine::GameObject& row = scene.CreateObject("level-complete-stars", &panel);
  AddRect(row, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {5 * kStarSpacing, kStarSize + 40});
  for (std::size_t i = 0; i < window.stars.size(); ++i) {
    std::string index = std::to_string(i);
    float x = (float(i) - 2) * kStarSpacing;
    engine::GameObject& slot = scene.CreateObject("star-slot-" + index, &row);
    AddCenteredRect(slot, {0.5f, 0.5f}, {x, 0}, {kStarSize, kStarSize});

    engine::GameObject& empty = scene.CreateObject("star-empty-" + index, &slot);
    empty.AddComponent<engine::RectTransform>().Stretch();
    AddImage(empty, UiSprite(empty, "star"), kEmptyStarColor);

    engine::GameObject& star = scene.CreateObject("star-" + index, &slot);
    star.AddComponent<engine::RectTransform>().Stretch();
    AddImage(star, UiSprite(star, "star"), kStarColor);
    engine::Animator& shine = AddRealTimeAnimator(star, engine::Animations::Shine(kStarColor));
    window.stars[i] = shine.ref<engine::Animator>();
  }
}

}  // namespace

void BuildLevelCompleteWindow(engine::GameObject& root) {
  engine::Scene& scene = root.scene();
  root.AddComponent<engine::Canvas>().sortingOrder = CanvasOrder::kLevelComplete;
  root.AddComponent<engine::RectTransform>();
  auto& window = root.AddComponent<LevelComplete>();
  AddRealTimeAnimator(root, engine::Animations::HideNext("next-level-btn"));

  engine::GameObject& dim = scene.CreateObject("level-complete-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  AddImage(dim, {}, {0, 0, 0, 0.6f}, true);

  engine::GameObject& panel = scene.CreateObject("level-complete-panel", &root);
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 40}, {860, 860});
  AddImage(panel, UiSprite(panel, "panel"), kPanelColor, true);
  engine::Animations::ShowLeaveStyle slideIn;
  slideIn.fade = false;
  AddRealTimeAnimator(panel, engine::Animations::ShowLeave(slideIn));

  engine::GameObject& title = scene.CreateObject("level-complete-title", &panel);
  AddRect(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {760, 110});
  AddLabel(title, "Level complete!", 76, kTitleColor);

  BuildStars(panel, window);

  engine::Ref<LevelComplete> settled = window.ref<LevelComplete>();
  AddButton(panel, "next-level-btn", "Next level", {0.35f, 0.76f, 0.44f, 1}, {0, 250}, {620, 150},
            [settled](ButtonsClicks&) {
              if (LevelComplete* complete = settled.Get()) complete->LoadNextLevel();
            });
  AddButton(panel, "replay-btn", "Replay", {0.45f, 0.6f, 1, 1}, {-160, 70}, {300, 130},
            [](ButtonsClicks& clicks) { clicks.LoadScene("LevelRoom"); });
  AddButton(panel, "menu-btn", "Menu", {0.96f, 0.6f, 0.36f, 1}, {160, 70}, {300, 130},
            [](ButtonsClicks& clicks) { clicks.LoadScene("MainMenu"); });
}

}  // namespace brickfall
