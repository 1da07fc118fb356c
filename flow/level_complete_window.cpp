/*
 * Builds the level-complete window as a tree: a root with the canvas, the LevelComplete component
 * and its own animator, then a dim cover and a panel holding the title, stars, finished line and
 * buttons. While building, it fills LevelComplete's references to the panel, the stars and the
 * finished line, which that component uses once it starts. Its animators run on real time. Clicks
 * reach the game through ButtonsClicks, the next-level one by way of LevelComplete.
 */
#include "flow/level_complete_window.hpp"

#include <functional>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/calm_motion.hpp"
#include "common/canvas_order.hpp"
#include "common/caption_button.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/flow_templates.hpp"
#include "flow/level_complete.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kTitleColor{0.25f, 0.2f, 0.3f, 1};
/// The lit star: the score bar's yellow.
constexpr engine::Color kStarColor{1, 0.79607844f, 0, 1};
constexpr engine::Color kEmptyStarColor{0.86f, 0.8f, 0.75f, 1};
constexpr float kStarSize = 128;
// Centre to centre: 128-unit stars leave gaps of 18.
constexpr float kStarSpacing = 146;

engine::Animator& AddRealTimeAnimator(engine::GameObject& object,
                                      std::shared_ptr<const engine::AnimatorController> states) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.controller = std::move(states);
  // The window lives in slow motion, and may be opened while the game is paused.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  return animator;
}

void BuildStars(engine::GameObject& panel, LevelComplete& window) {
  engine::Scene& scene = panel.scene();
  engine::GameObject& row = scene.CreateObject("level-complete-stars", &panel);
  AddRect(row, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {5 * kStarSpacing, kStarSize + 40});
  for (std::size_t i = 0; i < window.stars.size(); ++i) {
    std::string index = std::to_string(i);
    // Centres the five slots on the row: x runs -292, -146, 0, 146, 292. The 2 is the middle
    // index, so it must change with the number of stars.
    float x = (float(i) - 2) * kStarSpacing;
    engine::GameObject& slot = scene.CreateObject("star-slot-" + index, &row);
    AddCenteredRect(slot, {0.5f, 0.5f}, {x, 0}, {kStarSize, kStarSize});

    // Each slot holds two stars of the same size, a pale one for the empty place and a yellow one
    // with the animator. Only the yellow one gets the "shine" trigger.
    engine::GameObject& empty = scene.CreateObject("star-empty-" + index, &slot);
    empty.AddComponent<engine::RectTransform>().Stretch();
    AddImage(empty, UiSprite(empty, "star"), kEmptyStarColor);

    engine::GameObject& star = scene.CreateObject("star-" + index, &slot);
    star.AddComponent<engine::RectTransform>().Stretch();
    AddImage(star, UiSprite(star, "star"), kStarColor);
    engine::Animator& shine = AddRealTimeAnimator(star, engine::Animations::Shine(kStarColor));
    // Index 0 is the leftmost slot, and LevelComplete fires from index 0 up, so the stars light
    // from left to right.
    window.stars[i] = shine.ref<engine::Animator>();
  }
}

}  // namespace

void BuildLevelCompleteWindow(engine::GameObject& root) {
  engine::Scene& scene = root.scene();
  root.AddComponent<engine::Canvas>().sortingOrder = CanvasOrder::kLevelComplete;
  root.AddComponent<engine::RectTransform>();
  // A dialog that blocks play: the back key does not pause the game under it.
  root.SetTag("Popup");
  auto& window = root.AddComponent<LevelComplete>();
  // LevelComplete::HideNextButton looks for this animator on its own object, so it must sit on the
  // root. The name given here has to match the next-level button's below.
  AddRealTimeAnimator(root, engine::Animations::HideNext("next-level-btn"));

  engine::GameObject& dim = scene.CreateObject("level-complete-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  AddImage(dim, {}, {0, 0, 0, 0.6f}, true);

  engine::GameObject& panel = scene.CreateObject("level-complete-panel", &root);
  window.panel =
      AddCenteredRect(panel, {0.5f, 0.5f}, {0, 40}, {860, 860}).ref<engine::RectTransform>();
  AddImage(panel, UiSprite(panel, "panel"), kPanelColor, true);
  engine::Animations::ShowLeaveStyle slideIn;
  slideIn.fade = false;
  AddRealTimeAnimator(panel,
                      engine::Animations::ShowLeave(CalmMotion::Style(root.engine(), slideIn)));

  engine::GameObject& title = scene.CreateObject("level-complete-title", &panel);
  AddRect(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {760, 110});
  AddLabel(title, Tr("Level complete!"), 76, kTitleColor);

  BuildStars(panel, window);

  engine::GameObject& finished = scene.CreateObject("finished-all-text", &panel);
  AddRect(finished, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {800, 150});
  window.finishedLine = AddLabel(finished, "", 52, kTitleColor).ref<engine::TextLabel>();
  // Hidden until LevelComplete fills in the text after the last level. It has the same 250 offset
  // as the next-level button because it takes that row over, which is why the panel is not
  // shortened in that case.
  finished.SetActive(false);

  // The handler holds a reference that is checked at click time, so a click does nothing once the
  // component is gone.
  engine::Ref<LevelComplete> settled = window.ref<LevelComplete>();
  AddCaptionButton(panel, "next-level-btn", Tr("Next level"), {0.35f, 0.76f, 0.44f, 1}, {0, 250},
                   {620, 150}, [settled](ButtonsClicks&) {
                     if (LevelComplete* complete = settled.Get()) complete->LoadNextLevel();
                   });
  // Reloads the play scene without touching the selected level id, so the same level starts again.
  // With the menu button it fills -310 to 310, the width of the next-level button above, with a
  // 20-unit gap in the middle.
  AddCaptionButton(panel, "replay-btn", Tr("Replay"), {0.45f, 0.6f, 1, 1}, {-160, 70}, {300, 130},
                   [](ButtonsClicks& clicks) { clicks.LoadScene("LevelRoom"); });
  AddCaptionButton(panel, "menu-btn", Tr("Menu"), {0.96f, 0.6f, 0.36f, 1}, {160, 70}, {300, 130},
                   [](ButtonsClicks& clicks) { clicks.LoadScene("MainMenu"); });
}

}  // namespace brickfall
