#include "flow/play_hud.hpp"

#include <string>

#include "common/buttons_clicks.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "flow/score_bar.hpp"
#include "playfield/motion_family.hpp"

namespace brickfall {

namespace {

/// Gap between the background's left and right ends and the fill's, canvas units.
constexpr float kFillInset = 12;
constexpr float kBarHeight = 34;
constexpr float kFillHeight = 22;
constexpr float kStarSize = 58;
/// The stars stand on the bar, over its top edge, so that the fill stays in view.
constexpr float kStarRise = 36;
/// Colour of the fill; the background and stars take the bar's own colours.
constexpr engine::Color kFillColor{0.96f, 0.45f, 0.3f, 1};
constexpr engine::Color kStarOutlineColor{0.3f, 0.22f, 0.18f, 0.9f};

}  // namespace

void BuildScoreBar(engine::Scene& scene, engine::GameObject& hud) {
  engine::GameObject* header = hud.FindDescendant("header");
  engine::GameObject& barObject = scene.CreateObject("score-bar", header ? header : &hud);
  AddCenteredRect(barObject, {0.5f, 0.5f}, {0, -34},
                  {ScoreBar::kFullWidth + 2 * kFillInset, kBarHeight});
  engine::Image& background = AddImage(barObject, {}, {1, 1, 1, 1});
  auto& bar = barObject.AddComponent<ScoreBar>();
  background.color = bar.disabledColor;
  bar.barBG = background.ref<engine::Image>();

  // Drawn before the stars, growing to the right from the background's left end.
  engine::GameObject& fill = scene.CreateObject("progress-bar", &barObject);
  AddRect(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kFillInset, 0},
          {ScoreBar::kFullWidth, kFillHeight});
  AddImage(fill, {}, kFillColor);
  bar.progressBar = fill.GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();

  for (std::size_t i = 0; i < ScoreBar::kThresholds.size(); ++i) {
    std::string index = std::to_string(i);
    float x = kFillInset +
              float(ScoreBar::kThresholds[i]) / ScoreBar::kFullPercentage * ScoreBar::kFullWidth;
    engine::GameObject& star = scene.CreateObject("bar-star-" + index, &barObject);
    AddRect(star, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, kStarRise}, {kStarSize, kStarSize});
    engine::Image& image = AddImage(star, UiSprite(star, "star"), bar.disabledColor);
    bar.stars.push_back(image.ref<engine::Image>());
    // The stars turn slowly, every other one the other way.
    auto& turn = star.AddComponent<Rotation>();
    turn.rotationSpeed = 14;
    turn.clockwise = i % 2 == 1;
    // Keeps an unlit star apart from the background it sits on.
    engine::GameObject& outline = scene.CreateObject("bar-star-outline-" + index, &star);
    outline.AddComponent<engine::RectTransform>().Stretch();
    AddImage(outline, UiSprite(outline, "star-outline"), kStarOutlineColor);
  }

  bar.lightStar = AddSound(barObject, "light-star-sound", "star").ref<engine::AudioSource>();
  bar.uiCircleWave = scene.engine().resources().Template("ui/circle-wave");
}

void SetUpButtonsClicks(engine::Scene& scene) {
  engine::GameObject* object = scene.Find("buttons-clicks");
  auto* clicks = object ? object->GetComponent<ButtonsClicks>() : nullptr;
  if (!clicks) return;
  engine::Resources& resources = scene.engine().resources();
  clicks->fadeInScene = resources.Template("ui/fade-in-scene");
  clicks->emptyCanvas = resources.Template("ui/empty-canvas");
  clicks->clickSound = AddSound(*object, "buttons-click-sound", "click").ref<engine::AudioSource>();
}

}  // namespace brickfall
